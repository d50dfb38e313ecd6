// The counts of the choice's auxiliary and previous-year rows, and the run of the command
// line taking last year's figures from the tables exactly as the screen would.
#include "app/EscolhaEntidade.h"
#include "app/banco/Tdm.h"
#include "pad/EstadoAnterior.h"
#include "pad/TdmPAD.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <array>

using namespace mavik;
using Q = QuantidadesAnterior;

namespace {

void nada(ExecucaoPAD&) {}

}  // namespace

TEST(EstadoAnteriorBanco, ContagensDoDonoEPastaDispensadaNoModoNovo) {
  teste::InteracaoGravada interacao;
  QTemporaryDir saida;
  teste::MunicipioTeste municipio;
  ConfiguracaoKlov cfg = municipio.configuracao();
  Tdm dm(cfg, Credenciais::doAmbiente());
  TdmPAD pad(dm);
  ConexaoFB& c = dm.Conexao();
  c.executar(
      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (7, 'FUNDO', "
                     "'22.333.444/0001-05', 1)"));
  // Entity 1: two functions and a ledger row; entity 7 and group 1 rows must not count.
  for (const char* sql :
       {"INSERT INTO MAVIK_FUNCAO VALUES (2024, '01', 'A', 'E', 1)",
        "INSERT INTO MAVIK_FUNCAO VALUES (2024, '02', 'B', 'E', 1)",
        "INSERT INTO MAVIK_FUNCAO VALUES (2024, '01', 'A', 'E', 7)",
        "INSERT INTO MAVIK_FUNCAO VALUES (2024, '01', 'A', 'G', 1)",
        "INSERT INTO MAVIK_BVER_ANT (CODRECEITA, CODORGAO, TIPO, CODENTGRP) VALUES ('1', '01', 'E', 1)",
        "INSERT INTO MAVIK_BVER_ANT (CODRECEITA, CODORGAO, TIPO, CODENTGRP) VALUES ('1', '01', 'G', 7)"})
    c.executar(QString::fromLatin1(sql));
  const Q q = GetQtdeRegistrosAnt(c, QStringLiteral("E"), 1);
  Q esperado;
  esperado.qtde[Q::FUNCAO] = 2;
  esperado.qtde[Q::BVER_ANT] = 1;
  EXPECT_EQ(q.qtde, esperado.qtde);
  EXPECT_EQ(GetQtdeRegistrosAnt(c, QStringLiteral("E"), 7).qtde[Q::BVER_ANT], 0);

  // BVER_ANT ticked with no previous-year folder: the new mode takes entity 1's imported
  // rows and needs no folder; entity 7 has none, and the old mode reads the folder.
  pad.pastaExecutavel = saida.filePath(QStringLiteral("bin"));
  pad.pastaAtual = saida.filePath(QStringLiteral("atual"));
  QDir().mkpath(pad.pastaExecutavel);
  QDir().mkpath(pad.pastaAtual);
  pad.parametros.pathArquivoExecUG = saida.filePath(QStringLiteral("PAD"));
  pad.parametros.pathArquivoMgsUG = saida.filePath(QStringLiteral("MGS"));
  const std::array<ArquivoDaLista, 1> tabela{{{"BVER_ANT", CondicaoArquivoPAD::Sempre, nada}}};
  const struct {
    const char* forma;
    const char* entidade;
    bool recusado;
  } casos[] = {{"N", "1", false}, {"N", "7", true}, {"A", "1", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.forma) + caso.entidade);
    pad.parametros.formaImportaArqAux = QString::fromLatin1(caso.forma);
    SelecaoPAD s;
    s.geraPor = kPorEntidade;
    s.codEntidade = QString::fromLatin1(caso.entidade);
    s.mes = 12;
    s.marcados.insert(QStringLiteral("BVER_ANT"));
    QStringList memo;
    const ResultadoPAD r = pad.GerarArquivos(s, memo, tabela);
    EXPECT_EQ(r == ResultadoPAD::RecusadoValidacao, caso.recusado) << memo.join(u'\n').toStdString();
    EXPECT_EQ(memo.join(u'\n').contains(QStringLiteral("não encontrado ou inacessível!")), caso.recusado);
  }
}
