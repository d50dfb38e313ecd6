// Start-up refusals that happen before any database is touched.
#include "app/configuracao/Inicializacao.h"
#include "app/erros/Erros.h"
#include "app/erros/Finalizacao.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;
using mavik::teste::InteracaoGravada;

// A configuration file that is not there: the database message names the file looked for,
// with its folder, and no word about the year it would have held.
TEST(Inicializacao, ConfiguracaoAusenteNomeiaOArquivo) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString casos[] = {
      pasta.filePath(QStringLiteral("KLOV.INI")), pasta.filePath(QStringLiteral("nao/existe/KLOV.INI")),
      pasta.path(),  // a folder is no configuration file
  };
  for (const QString& arquivo : casos) {
    InteracaoGravada interacao;
    EXPECT_THROW(iniciarAplicacao(arquivo), PedidoFinalizacao) << arquivo.toStdString();
    ASSERT_EQ(interacao.mensagens.size(), 1) << arquivo.toStdString();
    EXPECT_EQ(interacao.mensagens[0].texto,
              QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
                             "Arquivo de configuração: ") +
                  QDir::toNativeSeparators(arquivo) +
                  QStringLiteral("\rCausa: O arquivo não foi encontrado."));
    EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(interacao.mensagens[0].tipo, TipoMensagem::Erro);
    EXPECT_FALSE(interacao.mensagens[0].texto.contains(QStringLiteral("exercício")));
  }
}

// The file is there but its year is not: the message names the file and what it holds.
TEST(Inicializacao, AnoInvalidoNomeiaOArquivo) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString arquivo = pasta.filePath(QStringLiteral("KLOV.INI"));
  const QString anos[] = {QString(), QStringLiteral("20X5"), QStringLiteral("0")};
  for (const QString& ano : anos) {
    QFile ini(arquivo);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[KLOV]\r\nAno=" + ano.toLatin1() + "\r\nServidor=\r\n");
    ini.close();
    InteracaoGravada interacao;
    try {
      iniciarAplicacao(arquivo);
      ADD_FAILURE() << "aceitou o ano \"" << ano.toStdString() << '"';
    } catch (const PedidoFinalizacao& e) {
      ADD_FAILURE() << e.what();
    } catch (const ErroMavik& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("O ano do exercício (Ano) do arquivo ") +
                                  QDir::toNativeSeparators(arquivo) + QStringLiteral(" é inválido: \"") +
                                  ano + QStringLiteral("\"."));
    }
  }
}
