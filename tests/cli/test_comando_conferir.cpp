// mavik-cli conferir PASTA, run as a person runs it: no configuration, no database; the
// report on stdout and the exit status telling whether the folder passed.
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Execucao {
  int saida = -1;
  QString texto;
};

Execucao conferir(const QStringList& argumentos) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(mavik::teste::caminhoPrograma(QStringLiteral("mavik-cli")),
          QStringList{QStringLiteral("conferir")} + argumentos);
  p.waitForFinished(-1);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

}  // namespace

TEST(ComandoConferir, SaidaPorResultado) {
  // A folder with only the empty CTA_OPER: its frame passes and every rule that needs
  // other files is not verified, but a set without the month's files is no set to send.
  QTemporaryDir pasta;
  QFile f(pasta.filePath(QStringLiteral("CTA_OPER.TXT")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("12345678000199") + "01012025" + "31122025" + "31122025" +
          QByteArray("CAMARA MUNICIPAL").leftJustified(80, ' ') + "\r\nFINALIZADOR0000000000");
  f.close();
  const Execucao incompleta = conferir({pasta.path()});
  EXPECT_EQ(incompleta.saida, 1) << incompleta.texto.toStdString();
  EXPECT_TRUE(incompleta.texto.contains(QStringLiteral("[APROVADA] Estrutura de CTA_OPER.TXT")))
      << incompleta.texto.toStdString();
  EXPECT_TRUE(incompleta.texto.contains(QStringLiteral(
      "[NÃO VERIFICADO] Credores de EMPENHO em CREDOR — não verificado: ausente(s) EMPENHO.TXT, "
      "CREDOR.TXT")))
      << incompleta.texto.toStdString();
  EXPECT_TRUE(
      incompleta.texto.contains(QStringLiteral("[COM ACHADOS] Arquivos obrigatórios do período: 1 "
                                               "achado(s)")))
      << incompleta.texto.toStdString();
  EXPECT_TRUE(incompleta.texto.contains(QStringLiteral("  - 28 arquivo(s) ausente(s): EMPENHO.TXT, ")))
      << incompleta.texto.toStdString();

  // One data line in a file the layout wants empty: a finding.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("12345678000199") + "01012025" + "31122025" + "31122025" +
          QByteArray("CAMARA MUNICIPAL").leftJustified(80, ' ') + "\r\nX\r\nFINALIZADOR0000000001");
  f.close();
  const Execucao achados = conferir({pasta.path()});
  EXPECT_EQ(achados.saida, 1) << achados.texto.toStdString();
  EXPECT_TRUE(achados.texto.contains(
      QStringLiteral("1 registro(s) num arquivo que o leiaute quer sem registros\n    CTA_OPER.TXT linha 2")))
      << achados.texto.toStdString();

  const Execucao ausente = conferir({pasta.filePath(QStringLiteral("nao-existe"))});
  EXPECT_EQ(ausente.saida, 2) << ausente.texto.toStdString();
  EXPECT_TRUE(ausente.texto.contains(QStringLiteral("A pasta não existe.")));
  EXPECT_EQ(conferir({}).saida, 2);
}

#ifdef Q_OS_LINUX
// The report sent to a full disk: a failure said on stderr, never exit 0 with half a
// report.
TEST(ComandoConferir, SaidaSemEspacoEFalha) {
  if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "sem /dev/full";
  QTemporaryDir pasta;
  QFile f(pasta.filePath(QStringLiteral("CTA_OPER.TXT")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("12345678000199") + "01012025" + "31122025" + "31122025" +
          QByteArray("CAMARA MUNICIPAL").leftJustified(80, ' ') + "\r\nFINALIZADOR0000000000");
  f.close();
  QProcess p;
  p.setStandardOutputFile(QStringLiteral("/dev/full"));
  p.start(mavik::teste::caminhoPrograma(QStringLiteral("mavik-cli")),
          {QStringLiteral("conferir"), pasta.path()});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 3);
  EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError())
                  .startsWith(QStringLiteral("Não foi possível gravar a saída do comando")));
}
#endif

TEST(ComandoConferir, PastaRealDeOutroGerador) {
  const QString pasta = QStringLiteral(MAVIK_DADOS_COMPARTILHADOS "/pad-camara-2018");
  if (!QDir(pasta).exists()) GTEST_SKIP() << "pasta de dados reais ausente: " << pasta.toStdString();
  const Execucao r = conferir({pasta});
  EXPECT_EQ(r.saida, 1) << r.texto.toStdString();
  EXPECT_TRUE(r.texto.contains(QStringLiteral("[COM ACHADOS] Estrutura de EMPENHO.TXT")))
      << r.texto.toStdString();
  EXPECT_TRUE(r.texto.contains(QStringLiteral("Resumo: ")));
}
