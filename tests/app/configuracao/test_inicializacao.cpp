// Start-up refusals that happen before any database is touched.
#include "app/configuracao/Inicializacao.h"
#include "app/erros/Finalizacao.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QDir>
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
