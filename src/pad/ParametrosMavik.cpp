/*
 * Keeps one MAVIK_PARAM row at hand for editing, for the entity, group or consolidated choice
 * picked from a list. CARREGA_COMBO_EMPRESA builds the list, linhaEscolhida turns one of its lines
 * back into type and code, and CARREGA_DADOS opens the matching row or starts a new one.
 * definirParam changes that row, salvarParam writes it and descartar drops the pending changes.
 * emEdicao_ allows a save, and together with alterado_ it decides whether loading another choice
 * saves the current row first.
 */
#include "pad/ParametrosMavik.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesTexto.h"
#include "app/erros/MensagemErroBanco.h"
#include "app/Mensagens.h"
#include "app/banco/SalvarQuery.h"

#include <QSqlQuery>

namespace mavik {

ParametrosMavik::ParametrosMavik(ConexaoFB& conexao)
    : conexao_(conexao), param_(conexao, QStringLiteral("MAVIK_PARAM")) {
  param_.aoErroAplicar = [](const QString& erro) { MensagemErroBanco(erro); };
}

QStringList ParametrosMavik::CARREGA_COMBO_EMPRESA() {
  QStringList linhas;
  if (conexao_.valor(QStringLiteral("SELECT COUNT(*) FROM CADCLI")).toInt() > 0)
    linhas << QStringLiteral("CONSOLIDADO: 0");
  QSqlQuery e = conexao_.consultar(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA"));
  while (e.next())
    linhas << QStringLiteral("EMPRESA:     ") + e.value(0).toString() + QStringLiteral(" - ") +
                  e.value(1).toString().trimmed();
  QSqlQuery g = conexao_.consultar(QStringLiteral("SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO"));
  while (g.next())
    linhas << QStringLiteral("GRUPO:       ") + g.value(0).toString() + QStringLiteral(" - ") +
                  g.value(1).toString().trimmed();
  // Sorted as text, so consolidated comes before the entities and these before the groups; within
  // a kind, code 10 comes before code 2.
  linhas.sort();
  return linhas;
}

ParametrosMavik::LinhaParametro ParametrosMavik::linhaEscolhida(const QString& linha) {
  LinhaParametro r;
  r.tipo = linha.left(1);
  // The consolidated line returns before its 0 is read, so no code is set from it.
  if (r.tipo == QLatin1String("C")) return r;
  const qsizetype doisPontos = linha.indexOf(QLatin1Char(':'));
  // The dash is looked for after the colon and the first one ends the code: "EMPRESA:     12 -
  // NOME" gives 12, whatever dashes the name has.
  const qsizetype traco = linha.indexOf(QLatin1Char('-'), doisPontos + 1);
  bool ok = false;
  const int codigo = linha.mid(doisPontos + 1, traco < 0 ? -1 : traco - doisPontos - 1).trimmed().toInt(&ok);
  if (ok) r.empresa = codigo;
  return r;
}

QString ParametrosMavik::textoAjudaFormaImportacao() {
  const QString pausa = QString(2, QChar(13));
  return QStringLiteral("Forma Antiga \"A\"") + pausa +
         QStringLiteral(
             "(Buscar os arquivos anteriores e auxiliares do caminho dos arquivos auxiliares gravados.)") +
         pausa + QStringLiteral("Forma Nova \"N\"") + pausa +
         QStringLiteral("(Gerar arquivos de acordo com a importação no banco de dados)");
}

bool ParametrosMavik::salvarParam(QString& mensagem, bool& erro) {
  erro = false;
  if (!emEdicao_ || !param_.aberta() || param_.quantidade() == 0) {
    mensagem = QStringLiteral("Altere o registro para gravar.");
    return false;
  }
  const QString licano = param_.valor(0, QStringLiteral("LICANO")).toString().trimmed();
  // An empty LICANO is accepted; one to three characters are refused.
  if (!licano.isEmpty() && licano.size() < 4) {
    mensagem = QStringLiteral("Informe o ano com 4 dígitos.");
    return false;
  }
  const QVariant municipio = param_.valor(0, QStringLiteral("MUNICIPIO"));
  // A null MUNICIPIO stays null instead of becoming an empty text.
  if (!municipio.isNull())
    param_.definirValor(0, QStringLiteral("MUNICIPIO"), TiraAcento(municipio.toString().trimmed()));
  // `erro` tells a failed write from refused input: set before the attempt, it stays true on both
  // failure exits and is cleared only after success.
  erro = true;
  try {
    if (!SalvarQuery(conexao_, {&param_})) {
      mensagem = QStringLiteral(
          "Erro ao Gravar o Regitro. Entre em contato com seu representante ou suporte técnico.");
      return false;
    }
  } catch (const ErroMavik& e) {
    mensagem = QStringLiteral("Erro: ") + e.mensagem();
    return false;
  }
  // A second save in a row is refused until definirParam or CARREGA_DADOS runs again.
  emEdicao_ = false;
  alterado_ = false;
  erro = false;
  mensagem = QStringLiteral("Configuração salva com sucesso.");
  return true;
}

bool ParametrosMavik::SALVAR_PARAM() {
  QString mensagem;
  bool erro = false;
  const bool salvo = salvarParam(mensagem, erro);
  Mensagem(mensagem, salvo ? TipoMensagem::Informacao : TipoMensagem::Erro);
  return salvo;
}

void ParametrosMavik::CARREGA_DADOS(const QString& tipo, std::optional<int> empresa) {
  // Only a row the person changed is saved on the way out: merely looking at an entity
  // must not create its row (an empty CONTRATO_PAD would change the PAD contract number).
  if (emEdicao_ && alterado_) {
    QString mensagem;
    bool erro = false;
    if (!salvarParam(mensagem, erro)) Mensagem(mensagem, TipoMensagem::Erro);
  }
  // COALESCE lets a missing code match rows whose EMPRESA is null or 0. The order makes row 0, the
  // one used everywhere here, the lowest key when several match.
  param_.abrir(QStringLiteral(" WHERE TIPO = ? AND COALESCE(EMPRESA, 0) = ? ORDER BY PK_MAVIK_PARAM"),
               {tipo, empresa.value_or(0)});
  if (param_.quantidade() == 0) {
    const int linha = param_.inserir();
    param_.definirValor(linha, QStringLiteral("TIPO"), tipo);
    param_.definirValor(linha, QStringLiteral("EMPRESA"), empresa ? QVariant(*empresa) : QVariant());
  }
  emEdicao_ = true;
  alterado_ = false;
}

void ParametrosMavik::descartar() {
  param_.cancelarPendencias();
  emEdicao_ = false;
  alterado_ = false;
}

QVariant ParametrosMavik::param(const QString& coluna) const {
  if (!param_.aberta() || param_.quantidade() == 0) return {};
  return param_.valor(0, coluna);
}

void ParametrosMavik::definirParam(const QString& coluna, const QVariant& valor) {
  // Writes to row 0, so CARREGA_DADOS must have run first.
  param_.definirValor(0, coluna, valor);
  emEdicao_ = true;
  alterado_ = true;
}

}  // namespace mavik
