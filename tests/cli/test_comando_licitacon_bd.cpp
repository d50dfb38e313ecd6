// The command line's LicitaCon run on the demo municipality, as a separate process: the
// city hall runs clean into the folder the demo remembers, the autarchy's planted
// problems are listed, the foundation whose commission lacks its act is refused, and the
// group goes on only when told to.
#include "GeradorDemo.h"
#include "app/banco/ConexaoFB.h"
#include "support/ImpressaoQString.h"
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#ifndef _WIN32
#include <csignal>
#endif

using namespace mavik;

namespace {

struct Execucao {
  int saida = -1;
  QString texto;  // stdout and stderr together
};

QStringList linhas(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<ausente>")};
  return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

class ComandoLicitacon : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    municipio_ = new teste::DemoParaPrograma;
    demo_ = &municipio_->demo();
    pasta_ = new QDir(municipio_->pasta());
    QDir().mkpath(pasta_->filePath(QStringLiteral("appdata")));
  }
  static void TearDownTestSuite() {
    delete pasta_;
    delete municipio_;
  }

  static Execucao licitacon(const QStringList& argumentos) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("APPDATA"), pasta_->filePath(QStringLiteral("appdata")));
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta_->path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(
        teste::caminhoPrograma(QStringLiteral("mavik-cli")),
        QStringList{QStringLiteral("--config"), demo_->klovIni, QStringLiteral("licitacon")} + argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
  }
  // The folder the demo keeps for the LicitaCon files.
  static QString saida() { return pasta_->filePath(QStringLiteral("demo/saida/LICITACON")); }

  // The demo in a temporary folder of its own (the demo is its "demo" subfolder).
  static inline teste::DemoParaPrograma* municipio_ = nullptr;
  static inline const demo::ResultadoDemo* demo_ = nullptr;
  static inline QDir* pasta_ = nullptr;
};

}  // namespace

TEST_F(ComandoLicitacon, PrefeituraLimpaQuatroArquivosEAtosDasComissoes) {
  const Execucao e = licitacon({QStringLiteral("--data"), QStringLiteral("31/12/2025"),
                                QStringLiteral("--entidade"), QStringLiteral("1")});
  ASSERT_EQ(e.saida, 0) << e.texto.toStdString();
  EXPECT_TRUE(e.texto.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")));
  // The end says, a line each, where the files went, how many, and what was marked.
  const QStringList saidaLinhas = e.texto.split(QLatin1Char('\n'));
  EXPECT_TRUE(
      saidaLinhas.contains(QStringLiteral("Arquivos gravados em: ") + QDir::toNativeSeparators(saida())))
      << e.texto.toStdString();
  bool contagem = false, marcados = false;
  for (const QString& l : saidaLinhas) {
    contagem = contagem || (l.startsWith(QStringLiteral("22 arquivo(s) e ")) &&
                            l.endsWith(QStringLiteral(" documento(s) anexo(s).")));
    marcados = marcados || l.startsWith(QStringLiteral("Marcados como enviados ao TCE: "));
  }
  EXPECT_TRUE(contagem);
  EXPECT_TRUE(marcados);
  for (const char* nome : {"PESSOAS.TXT", "MEMBROCONS.TXT", "COMISSAO.TXT", "MEMCOMISSAO.TXT"}) {
    const QStringList l = linhas(QDir(saida()).filePath(QString::fromLatin1(nome)));
    const QStringList cabecalho = l.first().split(QLatin1Char('|'));
    ASSERT_EQ(cabecalho.size(), 6) << nome;
    EXPECT_EQ(cabecalho.at(1), QStringLiteral("01/01/2025"));
    EXPECT_EQ(cabecalho.at(2), QStringLiteral("31/12/2025"));
    EXPECT_EQ(cabecalho.last().toInt(), l.size() - 1) << nome;
  }
  // The four commissions of the city hall, each with its act beside the file.
  EXPECT_EQ(
      linhas(QDir(saida()).filePath(QStringLiteral("COMISSAO.TXT"))).mid(1),
      (QStringList{QStringLiteral("1|2025|G|10/01/2025|10/01/2025|31/12/2025|Comissao_1_15-2025.pdf"),
                   QStringLiteral("2|2025|P|12/01/2025|12/01/2025|31/12/2025|Comissao_2_7-2025.pdf"),
                   QStringLiteral("3|2025|S|01/02/2025|01/02/2025|31/12/2025|Comissao_3_22-2025.pdf"),
                   QStringLiteral("4|2025|E|20/04/2025|20/04/2025|31/12/2025|Comissao_4_31-2025.pdf")}));
  for (const char* pdf : {"Comissao_1_15-2025.pdf", "Comissao_2_7-2025.pdf", "Comissao_3_22-2025.pdf",
                          "Comissao_4_31-2025.pdf"}) {
    QFile f(QDir(saida()).filePath(QString::fromLatin1(pdf)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pdf;
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.startsWith("%PDF-1.4") && b.endsWith("%%EOF\n")) << pdf;
  }
  // A "|" in a name and a line break in a complement stay inside their fields.
  const QStringList pessoas = linhas(QDir(saida()).filePath(QStringLiteral("PESSOAS.TXT")));
  const QString papelaria = QString::fromUtf8("PAPELARIA PONTO/VÍRGULA LTDA");
  bool achou = false;
  for (const QString& l : pessoas)
    if (l.split(QLatin1Char('|')).value(3) == papelaria) {
      achou = true;
      EXPECT_EQ(l.split(QLatin1Char('|')).size(), 20);
      EXPECT_EQ(l.split(QLatin1Char('|')).value(16), QStringLiteral("Sala 3 Fundos"));
    }
  EXPECT_TRUE(achou);
}

TEST_F(ComandoLicitacon, VerificarListaOsProblemasDaAutarquia) {
  const Execucao e =
      licitacon({QStringLiteral("--data"), QStringLiteral("31/12/2025"), QStringLiteral("--entidade"),
                 QStringLiteral("4"), QStringLiteral("--verificar")});
  EXPECT_EQ(e.saida, 1) << e.texto.toStdString();
  for (const char* texto :
       {"Erro: Eventos da Licitação sem Anexos Informado.", "Erro: Eventos do Contrato sem Anexos Informado.",
        "Erro: Contrato sem Itens Informado.",
        "Identificação: CONTRATO: 0911, ANO: 2025 , VALOR DO CONTRATO: 98000,00  - VALOR DO ITEM LIC.: 0,00"})
    EXPECT_TRUE(e.texto.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(ComandoLicitacon, RecusasSaemCom2) {
  const Execucao portaria = licitacon({QStringLiteral("--data"), QStringLiteral("31/12/2025"),
                                       QStringLiteral("--entidade"), QStringLiteral("5")});
  EXPECT_EQ(portaria.saida, 2);
  EXPECT_TRUE(portaria.texto.contains(QStringLiteral("A licitação: 000521/25 está sem portária informada.")));
  const Execucao data = licitacon({QStringLiteral("--data"), QStringLiteral("31/02/2025"),
                                   QStringLiteral("--entidade"), QStringLiteral("1")});
  EXPECT_EQ(data.saida, 2);
  EXPECT_TRUE(data.texto.contains(QStringLiteral("Data inválida: 31/02/2025.")));
  // The group holds the autarchy: without --sim the question is answered "não".
  const Execucao grupo =
      licitacon({QStringLiteral("--data"), QStringLiteral("31/12/2025"), QStringLiteral("--grupo"),
                 QStringLiteral("1"), QStringLiteral("--pasta"), pasta_->filePath(QStringLiteral("grupo"))});
  EXPECT_EQ(grupo.saida, 2);
  EXPECT_FALSE(QFile::exists(pasta_->filePath(QStringLiteral("grupo/PESSOAS.TXT"))));
}

// A folder holding the city hall's set: the autarchy's run asks before replacing it and,
// without --sim, leaves it as it was.
TEST_F(ComandoLicitacon, PastaDeOutraEntidadeNaoESubstituidaSemSim) {
  const QString pasta = pasta_->filePath(QStringLiteral("sobrescrita"));
  const Execucao prefeitura =
      licitacon({QStringLiteral("--data"), QStringLiteral("31/12/2025"), QStringLiteral("--entidade"),
                 QStringLiteral("1"), QStringLiteral("--pasta"), pasta});
  ASSERT_LE(prefeitura.saida, 1) << prefeitura.texto.toStdString();
  const QStringList antes = linhas(QDir(pasta).filePath(QStringLiteral("PESSOAS.TXT")));
  const Execucao autarquia =
      licitacon({QStringLiteral("--data"), QStringLiteral("31/12/2025"), QStringLiteral("--entidade"),
                 QStringLiteral("4"), QStringLiteral("--pasta"), pasta});
  EXPECT_EQ(autarquia.saida, 2) << autarquia.texto.toStdString();
  EXPECT_TRUE(
      autarquia.texto.contains(QStringLiteral("Aviso: A pasta ") + QDir::toNativeSeparators(pasta) +
                               QStringLiteral(" já contém arquivos do LicitaCon de outra entidade: CNPJ ") +
                               antes.first().section(QLatin1Char('|'), 0, 0)))
      << autarquia.texto.toStdString();
  EXPECT_TRUE(autarquia.texto.contains(QStringLiteral("Deseja realmente continuar? [resposta: não]")));
  EXPECT_EQ(linhas(QDir(pasta).filePath(QStringLiteral("PESSOAS.TXT"))), antes);
}

TEST_F(ComandoLicitacon, GrupoComSimGeraNaPastaPedida) {
  // The earlier runs marked the finished procurements as sent: released, they are
  // reported again.
  QProcess liberar;
  liberar.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
                {QStringLiteral("--config"), demo_->klovIni, QStringLiteral("licitacon-liberar"),
                 QStringLiteral("--todas"), QStringLiteral("--de"), QStringLiteral("01/01/2025"),
                 QStringLiteral("--ate"), QStringLiteral("31/12/2025")});
  ASSERT_TRUE(liberar.waitForFinished(-1));
  ASSERT_EQ(liberar.exitCode(), 0) << liberar.readAllStandardError().toStdString();
  const QString pasta = pasta_->filePath(QStringLiteral("consolidado"));
  const Execucao e =
      licitacon({QStringLiteral("--data"), QStringLiteral("31/12/2025"), QStringLiteral("--grupo"),
                 QStringLiteral("1"), QStringLiteral("--pasta"), pasta, QStringLiteral("--sim")});
  // The autarchy's planted documents without their files: the check of the written set
  // lists the lines that name none or name a file that is not there.
  EXPECT_EQ(e.saida, 1) << e.texto.toStdString();
  EXPECT_TRUE(e.texto.contains(QStringLiteral(
      "Erro: documento sem o nome do arquivo anexo: o documento não tem arquivo.\nTipo: DOCUMENTO_LIC.TXT")))
      << e.texto.toStdString();
  EXPECT_TRUE(e.texto.contains(QStringLiteral(
      "Erro: o documento anexo \"Contrato_0911_25_1.pdf\" não está na pasta.\nTipo: DOCUMENTO_CON.TXT")));
  // The autarchy's commission joins the city hall's four.
  EXPECT_EQ(linhas(QDir(pasta).filePath(QStringLiteral("COMISSAO.TXT"))).size(), 6);
  EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QStringLiteral("Comissao_5_3-2025.pdf"))));
}

#ifndef _WIN32
// Ctrl+C while Ghostscript compresses an attachment and then fails: the interpreter is
// stopped at once, the run ends as cancelled (status 3) without marking anything, and the
// program ends. With SIGINT inherited as ignored (a script's background job, as the
// hostile test ran it) the engine's detach used to spin forever at full CPU.
TEST_F(ComandoLicitacon, CtrlCNaCompressaoTerminaSemMarcarNemTravar) {
  const QString banco = demo_->bancoAtual;
  const auto valor = [&banco](const QString& sql) {
    ConexaoFB c;
    c.definirBanco(banco);
    return c.valor(sql).toString();
  };
  const auto executar = [&banco](const QString& sql) {
    ConexaoFB c;
    c.definirBanco(banco);
    c.executar(sql);
  };
  const QString marcados = QStringLiteral(
      "SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM CONTRATOS WHERE ENVIOU_TCE = 'S') FROM CADLICITACAO "
      "WHERE ENVIOU_TCE = 'S'");
  const QString antes = valor(marcados);
  executar(QStringLiteral("UPDATE MAVIK_PARAM SET COMPRIMIR_ARQ_PDF = 'S'"));

  QTemporaryDir dir;
  const QString pid = dir.filePath(QStringLiteral("gs.pid"));
  QFile gs(dir.filePath(QStringLiteral("gs")));
  ASSERT_TRUE(gs.open(QIODevice::WriteOnly));
  gs.write(QStringLiteral("#!/bin/sh\ntrap '' INT\necho $$ > '%1'\nexec sleep 600\n").arg(pid).toUtf8());
  gs.close();
  gs.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("MAVIK_GS"), gs.fileName());
  ambiente.insert(QStringLiteral("APPDATA"), pasta_->filePath(QStringLiteral("appdata")));

  const QString saida = pasta_->filePath(QStringLiteral("interrompida"));
  const teste::ExecucaoPrograma r = teste::executarPrograma(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"), QStringLiteral("trap '' INT; exec \"$0\" \"$@\""),
       teste::caminhoPrograma(QStringLiteral("mavik-cli")), QStringLiteral("--config"), demo_->klovIni,
       QStringLiteral("licitacon"), QStringLiteral("--data"), QStringLiteral("31/12/2025"),
       QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--pasta"), saida,
       QStringLiteral("--sim")},
      pasta_->path(), SIGINT, [&pid](const QStringList&, qint64) { return QFile::exists(pid); }, ambiente,
      60000);
  executar(QStringLiteral("UPDATE MAVIK_PARAM SET COMPRIMIR_ARQ_PDF = 'N'"));

  ASSERT_TRUE(r.sinalEnviado);
  ASSERT_TRUE(r.terminou) << "o programa não terminou\n" << r.erros.toStdString();
  EXPECT_TRUE(r.saidaNormal);
  EXPECT_EQ(r.codigo, 3) << r.erros.toStdString();
  EXPECT_TRUE(r.erros.contains(QStringLiteral("Operação Cancelada pelo Usuário!"))) << r.erros.toStdString();
  // Ghostscript was stopped, nothing was marked, no temporary file stayed with the set.
  QFile f(pid);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_NE(::kill(static_cast<pid_t>(f.readAll().trimmed().toInt()), 0), 0);
  EXPECT_EQ(valor(marcados), antes);
  EXPECT_TRUE(QDir(saida).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
  EXPECT_TRUE(QFile::exists(QDir(saida).filePath(QStringLiteral("ALTERACAO.TXT"))));
}
#endif
