/*
 * Opens and hands out the three Firebird connections of the module, and runs the few statements on
 * script version and entity locks. An accessor opens its connection when it finds it closed: the
 * matching abrir method composes the file name, tries a separate test attachment through
 * diagnosticarBaseDados(), and only then sets the database and connects. A failed test on the
 * current-year or chart-of-accounts database shows a message and raises PedidoFinalizacao, while
 * on the previous year it only warns. Conexao() alone can be redirected, per thread, by a living
 * ConexaoDaThread.
 */
#include "app/banco/Tdm.h"

#include "app/Interacao.h"
#include "app/banco/VigiaChamadasFB.h"
#include "app/erros/Erros.h"
#include "app/erros/Finalizacao.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSqlQuery>

namespace mavik {
namespace {

const QString kCaptionErroBase = QStringLiteral("Erro na Base de Dados");

// Never returns, so the code after a failed check in the abrir methods runs only when the check
// passed.
[[noreturn]] void finalizar(const QString& texto) {
  interacao().mensagem(texto, kCaptionErroBase, TipoMensagem::Erro, Botoes::Ok);
  throw PedidoFinalizacao(texto);
}

// The system's message keeps its words; the database tried and the cause follow it.
QString comCausa(const ErroConexao& falha) { return QStringLiteral("\r\r") + falha.explicacao(); }

// "não encontrada" only when the file is not there: a wrong password or a file in use is
// another matter, and the cause that follows says which.
QString naoAbriu(const ErroConexao& falha, const QString& naoEncontrada, const QString& outraCausa) {
  return (falha.naoEncontrada() ? naoEncontrada : outraCausa) + comCausa(falha);
}

// The year is part of the file name: 2024 gives KLOV2024.FDB.
QString nomeBanco(int ano) { return QStringLiteral("KLOV%1.FDB").arg(ano); }

// `Ano` of the configuration file `arquivo`, named in the message when it is no year.
int anoValido(const QString& texto, const QString& arquivo) {
  // Spaces around the year are accepted; an empty text, letters, zero and negative numbers are
  // refused. The message shows the text as it was written, untrimmed.
  bool ok = false;
  const int ano = texto.trimmed().toInt(&ok);
  if (!ok || ano <= 0)
    throw ErroMavik(QStringLiteral("O ano do exercício (Ano) do arquivo %1 é inválido: \"%2\".")
                        .arg(QDir::toNativeSeparators(arquivo), texto));
  return ano;
}

// The first format that gives a real date wins: 05/03/2024 is 5 March. A date such as 31/02/2024
// fits none and raises ErroConversao.
QDate dataDigitada(const QString& texto) {
  const QString t = texto.trimmed();
  for (const char* formato : {"dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"}) {
    const QDate d = QDate::fromString(t, QLatin1String(formato));
    if (d.isValid()) return d;
  }
  throw ErroConversao(QStringLiteral("Data inválida: ") + texto);
}

// The attachment of this thread's own (ConexaoDaThread) and the data module it stands in for.
thread_local Tdm* dmDaThread = nullptr;
// Both pointers are null on each thread until a ConexaoDaThread is created there, so other threads
// are not affected.
thread_local ConexaoFB* conexaoDaThread = nullptr;

// The result is written into the SQL text, as a column name cannot be bound; only these two fixed
// names can come out.
QString colunaDaTrava(const QString& tipo) {
  if (tipo == QLatin1String("TRA")) return QStringLiteral("TRAVA");
  if (tipo == QLatin1String("TDO")) return QStringLiteral("TRAVADIARIO");
  throw ErroMavik(QStringLiteral("Tipo de trava desconhecido: ") + tipo);
}

}  // namespace

bool bibliotecaClienteDisponivel() {
  // The plain name is tried first (-1), then version 2, for systems where only the versioned
  // library file is installed, such as libfbclient.so.2 on Linux.
  for (int versao : {-1, 2}) {
    QLibrary biblioteca(QStringLiteral("fbclient"));
    if (versao >= 0) biblioteca.setFileNameAndVersion(QStringLiteral("fbclient"), versao);
    if (biblioteca.load()) return true;
  }
  return false;
}

Tdm::Tdm(ConfiguracaoKlov& configuracao, const Credenciais& credenciais)
    : configuracao_(configuracao),
      credenciais_(credenciais),
      tempoLimite_(configuracao.tempoLimiteConexao()) {
  // A limit mistyped must not pass for the default in silence.
  for (const QString& aviso : configuracao.avisosTempoLimite())
    interacao().mensagem(aviso, QStringLiteral("Atenção"), TipoMensagem::Aviso, Botoes::Ok);
  // The response limit is one value for the whole process, while the connection limit below is set
  // on each connection.
  definirTempoLimiteResposta(configuracao.tempoLimiteResposta());
  for (ConexaoFB* c : {&conexao_, &conexaoAnt_, &conexaoPcasp_}) {
    c->definirCredenciais(credenciais_);
    c->definirTempoLimite(tempoLimite_);
  }
  // Must exist before abrirConexao(), which refreshes it as its last step.
  cadCli_ = std::make_unique<TCadCli>(conexao_, -1);
  abrirConexao();
  cadCli_->refresh();
  Mexer = conexao_.valor(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed();
}

Tdm::~Tdm() = default;

ConexaoFB& Tdm::Conexao() {
  // Both conditions are needed: the thread's attachment stands in for one Tdm only, and another
  // Tdm used on the same thread keeps its own connection. It is returned as it is, without being
  // opened or checked here.
  if (conexaoDaThread && dmDaThread == this) return *conexaoDaThread;
  if (!conexao_.aberta()) abrirConexao();
  return conexao_;
}

ConexaoFB& Tdm::ConexaoAnt() {
  if (!conexaoAnt_.aberta()) abrirConexaoAnt();
  return conexaoAnt_;
}

ConexaoFB& Tdm::ConexaoPCASP() {
  if (!conexaoPcasp_.aberta()) abrirConexaoPCASP();
  return conexaoPcasp_;
}

// The diagnosis is empty on success, hence the negation.
bool Tdm::TestaBaseDados(const QString& arquivo, const QString& tipo) const {
  return !diagnosticarBaseDados(arquivo, tipo);
}

std::optional<ErroConexao> Tdm::diagnosticarBaseDados(const QString& arquivo, const QString& tipo) const {
  QString banco;
  try {
    QString tipoServidor = tipo;
    // Only the first "D" changes: "D" becomes "B", "DA" becomes "BA" and "TD" becomes "TB". These
    // are the kinds the abrir methods pass to CaminhoPorTipo() themselves, so the test and the
    // real connection use the same path; change both together.
    const qsizetype d = tipoServidor.indexOf(QLatin1Char('D'));
    if (d >= 0) tipoServidor[d] = QLatin1Char('B');
    banco = configuracao_.CaminhoPorTipo(tipoServidor) + arquivo;
  } catch (const ErroMavik& e) {
    // The path could not be composed, so there is no database text to report, only the reason.
    return ErroConexao({}, e.mensagem());
  } catch (const std::exception& e) {
    return ErroConexao({}, QString::fromLocal8Bit(e.what()));
  }
  // The attempt uses the same credentials and time limit as the real connections but does not
  // touch them, so it can run while they are open.
  if (const auto falha = testarAnexacao(banco, credenciais_, tempoLimite_))
    return ErroConexao(banco, causaFalhaAnexacao(*falha), falha->texto);
  return std::nullopt;
}

void Tdm::abrirConexao() {
  // Without the configuration file there is no year and no folder: say which file was
  // looked for and where, instead of a complaint about its contents.
  if (const QString ini = configuracao_.arquivoBase(); !QFileInfo(ini).isFile())
    finalizar(QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
                             "Arquivo de configuração: ") +
              QDir::toNativeSeparators(ini) + QStringLiteral("\rCausa: O arquivo não foi encontrado."));
  const QString arquivo = nomeBanco(anoValido(configuracao_.anoBase(), configuracao_.arquivoBase()));
  if (const auto falha = diagnosticarBaseDados(arquivo, QStringLiteral("D")))
    finalizar(naoAbriu(
        *falha, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
        QStringLiteral("Não foi possível abrir a Base de Dados do sistema !!! O Sistema será "
                       "finalizado.")));
  // Closed before the database text changes, so a direct call to abrirConexao() also works as a
  // reconnection.
  conexao_.fechar();
  conexao_.definirBanco(configuracao_.CaminhoPorTipo(QStringLiteral("B")) + arquivo);
  conexao_.abrir();
  // The client row belongs to the database just opened, so it is read again after each opening.
  cadCli_->refresh();
}

void Tdm::abrirConexaoAnt() {
  // With Ano 2024 this is KLOV2023.FDB. The year is validated before the subtraction, so the error
  // speaks of the value in the file.
  const QString arquivo = nomeBanco(anoValido(configuracao_.anoBase(), configuracao_.arquivoBase()) - 1);
  // After the warning the opening below is still tried, and whatever it raises reaches the caller.
  if (const auto falha = diagnosticarBaseDados(arquivo, QStringLiteral("DA")))
    interacao().mensagem(
        naoAbriu(*falha,
                 QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Serão utilizadas "
                                "informações dos arquivos texto de Dezembro do ano anterior caso existam!"),
                 QStringLiteral("Não foi possível abrir a Base de Dados do ano Anterior ! Serão utilizadas "
                                "informações dos arquivos texto de Dezembro do ano anterior caso existam!")),
        QStringLiteral("Atençao"), TipoMensagem::Aviso, Botoes::Ok);
  conexaoAnt_.fechar();
  conexaoAnt_.definirBanco(configuracao_.CaminhoPorTipo(QStringLiteral("BA")) + arquivo);
  conexaoAnt_.abrir();
}

void Tdm::abrirConexaoPCASP() {
  // Checked before the test attachment, so that a missing client library gets its own message and
  // is not reported as a database that cannot be opened.
  if (!bibliotecaClienteDisponivel())
    finalizar(QStringLiteral(
        "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dlll) "
        "!!! "
        "\r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção "
        "\"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado."));
  // This name carries no year: the same file serves every exercise.
  const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
  if (const auto falha = diagnosticarBaseDados(arquivo, QStringLiteral("TD")))
    finalizar(naoAbriu(*falha,
                       QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo +
                           QStringLiteral("!!! O Sistema será finalizado."),
                       QStringLiteral("Não foi possível abrir a Base de Dados do sistema ") + arquivo +
                           QStringLiteral("!!! O Sistema será finalizado.")));
  conexaoPcasp_.fechar();
  conexaoPcasp_.definirBanco(configuracao_.CaminhoPorTipo(QStringLiteral("TB")) + arquivo);
  conexaoPcasp_.abrir();
}

void Tdm::desconectar() {
  // Covers only the connections this object owns, not one installed by ConexaoDaThread. The next
  // accessor call that finds its connection closed opens it again, with all the checks.
  for (ConexaoFB* c : {&conexao_, &conexaoAnt_, &conexaoPcasp_}) c->fechar();
}

bool Tdm::VersaoScriptValida(bool mostrarMensagem) {
  const QVariant v = Conexao().valor(QStringLiteral("SELECT MAX(NROSCRIPT) FROM VERSAO"));
  // MAX over an empty table is null and counts as script 0, which fails the gate. With the minimum
  // at 21714, 21714 passes and 21713 does not.
  const int numero = v.isNull() ? 0 : v.toInt();
  if (numero >= kScriptMinimo) return true;
  if (mostrarMensagem) {
    const QChar cr(13);
    interacao().mensagem(
        QStringLiteral("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TABDEF no "
                       "mínimo para o script ") +
            QString::number(kScriptMinimo) + QStringLiteral(" !") + cr +
            QStringLiteral("O script atual do seu banco de dados é ") + QString::number(numero) +
            QLatin1Char('.') + cr + QStringLiteral("O módulo será finalizado!"),
        QStringLiteral("Atenção"), TipoMensagem::Informacao, Botoes::Ok);
  }
  return false;
}

void Tdm::DestravaEntidade(const QString& tipo, int empresa) {
  // The kind is resolved before the transaction begins, so an unknown one raises without touching
  // the database. The IS NOT NULL condition below avoids rewriting a row that is already unlocked.
  const QString coluna = colunaDaTrava(tipo);
  ConexaoFB& conexao = Conexao();
  TransacaoFB t(conexao);
  conexao.executar(
      QStringLiteral("UPDATE TABEMPRESA SET %1 = NULL WHERE EMPRESA = ? AND %1 IS NOT NULL").arg(coluna),
      {empresa});
  t.confirmar();
}

void Tdm::TravaEntidade(const QString& tipo, int empresa, const QString& data) {
  if (data.trimmed().isEmpty()) return;
  const QString coluna = colunaDaTrava(tipo);
  // The date is converted before the transaction and bound as a date, so the comparison in the
  // UPDATE is by calendar and not by text. With 31/01/2024 stored, 28/02/2024 replaces it, while
  // 15/01/2024 matches no row and leaves the lock unchanged without an error.
  const QDate nova = dataDigitada(data);
  ConexaoFB& conexao = Conexao();
  TransacaoFB t(conexao);
  // An empty stored date counts as the earliest: the lock only moves forward.
  conexao.executar(
      QStringLiteral("UPDATE TABEMPRESA SET %1 = ? WHERE EMPRESA = ? AND (%1 IS NULL OR %1 <= ?)")
          .arg(coluna),
      {nova, empresa, nova});
  t.confirmar();
}

// The previous pair is saved, so these objects can be nested on one thread. `propria` is kept by
// pointer and must outlive this object.
ConexaoDaThread::ConexaoDaThread(Tdm& dm, ConexaoFB& propria)
    : dmAnterior_(dmDaThread), anterior_(conexaoDaThread) {
  dmDaThread = &dm;
  conexaoDaThread = &propria;
}

// Must run on the thread that created the object, as it writes that thread's pointers; nested
// objects have to end in reverse order, or an outer attachment would be put back too late or lost.
ConexaoDaThread::~ConexaoDaThread() {
  dmDaThread = dmAnterior_;
  conexaoDaThread = anterior_;
}

}  // namespace mavik
