// The register files against pad_cadastros.sql (March 2025). Every expected line is
// written field by field from the fixture rows.

#include "pad/DespesaTeste.h"
#include "pad/EscritoresCadastros.h"
#include "pad/TabelaArquivosPAD.h"
#include "support/ArquivoPADLido.h"

#include <QDate>

using namespace mavik;
using namespace mavik::teste;

namespace {

const QString kCnpjPrefeitura = QStringLiteral("87612800000109");
const QString kCnpjCamara = QStringLiteral("01234567000195");

class CadastrosTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    banco().carregarFixture(QStringLiteral("pad_cadastros.sql"));
    ctx.CodGrpEnt = 1;
  }
  void entidade2() {
    ctx.CodGrpEnt = 2;
    ctx.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '2') ");
  }
  void grupo1() {
    modoGrupo();
    ctx.CodGrpEnt = 1;
  }
};

// Year, code already in its width, name in 80.
QString cod(const QString& anoCodigo, const QString& nome) {
  return anoCodigo + nome + esp(80 - nome.size());
}
QString unidade(const QString& anoOrgaoUnidade, const QString& nome, const QString& codTce,
                const QString& cnpj) {
  return cod(anoOrgaoUnidade, nome) + codTce + cnpj;
}

// ---- ORGAO and UNIORCAM ---------------------------------------------------------------

struct CasoOrgaoUnidade {
  const char* nome;
  int escolha;  // 1 entity 1, 2 entity 2 (the council), 3 group 1
  bool relacionaFicha;
  QStringList orgaos, unidades;
};

TEST_F(CadastrosTeste, OrgaosEUnidadesPorTipoDeEntidadeUniaoEFichas) {
  const QString pref = kCnpjPrefeitura;
  const std::vector<CasoOrgaoUnidade> casos{
      // Executive: organs with a unit of another court code than '02' (03, 05), never the
      // council's organ 01, nor organ 07 (its unit has no code) nor power 95's organ 09.
      // Organ 03 and unit 03.01 were received as they are now: once each. The received
      // organ 02 and unit 02.01 stay although nothing of them exists this year.
      {"prefeitura",
       1,
       false,
       {cod("202402", "SECRETARIA EXTINTA"), cod("202503", "SECRETARIA DE ADMINISTRACAO"),
        cod("202505", "SECRETARIA DE OBRAS")},
       {unidade("20240201", "UNIDADE EXTINTA", "01", pref),
        unidade("20250301", "GABINETE DO SECRETARIO", "01", pref),
        unidade("20250302", "DEPARTAMENTO DE PESSOAL", "01", pref),
        unidade("20250501", "DIRETORIA DE OBRAS", "01", pref)}},
      // Only organs and units with budget lines: organ 05 and unit 05.01 leave; the
      // received rows are never filtered.
      {"prefeitura com fichas",
       1,
       true,
       {cod("202402", "SECRETARIA EXTINTA"), cod("202503", "SECRETARIA DE ADMINISTRACAO")},
       {unidade("20240201", "UNIDADE EXTINTA", "01", pref),
        unidade("20250301", "GABINETE DO SECRETARIO", "01", pref),
        unidade("20250302", "DEPARTAMENTO DE PESSOAL", "01", pref)}},
      // The council: only its organ and unit of code '02', its own CNPJ; its organ under
      // last year's name too (another name, another line).
      {"camara",
       2,
       false,
       {cod("202401", "CAMARA DE VEREADORES"), cod("202501", "CAMARA MUNICIPAL")},
       {unidade("20250101", "CAMARA MUNICIPAL", "02", kCnpjCamara)}},
      {"camara com fichas",
       2,
       true,
       {cod("202401", "CAMARA DE VEREADORES"), cod("202501", "CAMARA MUNICIPAL")},
       {unidade("20250101", "CAMARA MUNICIPAL", "02", kCnpjCamara)}},
      // The group reports under its executive member's CNPJ (entity 1) with the group's
      // received rows, not entity 1's, and holds its members' organs and units of every
      // court code, the council's 01 among them (its movement is consolidated too); still
      // not organ 07, whose unit has no code.
      {"grupo",
       3,
       false,
       {cod("202501", "CAMARA MUNICIPAL"), cod("202503", "SECRETARIA DE ADMINISTRACAO"),
        cod("202404", "ORGAO DO GRUPO"), cod("202505", "SECRETARIA DE OBRAS")},
       {unidade("20250101", "CAMARA MUNICIPAL", "02", pref),
        unidade("20250301", "GABINETE DO SECRETARIO", "01", pref),
        unidade("20250302", "DEPARTAMENTO DE PESSOAL", "01", pref),
        unidade("20240401", "UNIDADE DO GRUPO", "01", pref),
        unidade("20250501", "DIRETORIA DE OBRAS", "01", pref)}},
  };
  for (const CasoOrgaoUnidade& c : casos) {
    SCOPED_TRACE(c.nome);
    ctx.TipoEntidade = QStringLiteral("E");
    ctx.CodGrpEnt = 1;
    ctx.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
    if (c.escolha == 2) entidade2();
    if (c.escolha == 3) grupo1();
    parametros.cadRelacFicha = c.relacionaFicha ? QStringLiteral("S") : QStringLiteral("N");
    porta.aguardes.clear();
    EXPECT_EQ(gerar(ORGAO, QStringLiteral("ORGAO"), 86), c.orgaos);
    porta.aguardes.clear();
    EXPECT_EQ(gerar(UNIORCAM, QStringLiteral("UNIORCAM"), 104), c.unidades);
  }
}

// ---- FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV --------------------------------------------

TEST_F(CadastrosTeste, ClassificacoesUnemRecebidosEAtuaisSemRepetir) {
  // Function 04 received as it is: once; 10 only received; the group's 12 not entity 1's.
  EXPECT_EQ(
      gerar(FUNCAO, QStringLiteral("FUNCAO"), 86),
      (QStringList{cod("202501", "LEGISLATIVA"), cod("202504", "ADMINISTRACAO"), cod("202410", "SAUDE")}));
  porta.aguardes.clear();
  // The same code received in 2024: a line of each year.
  EXPECT_EQ(gerar(SUBFUNC, QStringLiteral("SUBFUNCAO"), 87),
            (QStringList{cod("2024122", "ADMINISTRACAO GERAL"), cod("2025122", "ADMINISTRACAO GERAL")}));
  porta.aguardes.clear();
  EXPECT_EQ(gerar(PROGRAMA, QStringLiteral("PROGRAMA"), 88),
            (QStringList{cod("20250010", "GESTAO ADMINISTRATIVA")}));
  porta.aguardes.clear();
  // This year's actions are of type 02: action 2005 received as 02 is one line.
  EXPECT_EQ(gerar(PROJATIV, QStringLiteral("PROJATIV"), 91),
            (QStringList{cod("202401001", "AQUISICAO DE VEICULO") + "01",
                         cod("202502005", "MANUTENCAO DA SECRETARIA") + "02"}));
}

TEST_F(CadastrosTeste, ClassificacoesDoGrupoSoComOsRecebidosDoGrupo) {
  grupo1();
  EXPECT_EQ(
      gerar(FUNCAO, QStringLiteral("FUNCAO"), 86),
      (QStringList{cod("202501", "LEGISLATIVA"), cod("202504", "ADMINISTRACAO"), cod("202412", "EDUCACAO")}));
  porta.aguardes.clear();
  EXPECT_EQ(gerar(SUBFUNC, QStringLiteral("SUBFUNCAO"), 87),
            (QStringList{cod("2025122", "ADMINISTRACAO GERAL")}));
}

// ---- RECURSO and CREDOR ---------------------------------------------------------------

TEST_F(CadastrosTeste, RecursosSemOCodigoZero) {
  EXPECT_EQ(
      gerar(RECURSO, QStringLiteral("RECURSO"), 244),
      (QStringList{QStringLiteral("0001RECURSO LIVRE") + esp(80 - 13) + "RECURSO LIVRE" + esp(160 - 13),
                   QStringLiteral("0040ASPS - SAUDE") + esp(80 - 12) + "ASPS - SAUDE" + esp(160 - 12)}));
}

TEST_F(CadastrosTeste, CredoresDeTodosOsEmpenhosUmaVezCada) {
  const QString um = QStringLiteral("0000000501") + "FORNECEDOR UM" + esp(60 - 13) +  // 1, 2
                     "33444555000181" +                                               // 3
                     "000000000123456" +                                              // 4
                     zer(15) +                                                        // 5
                     "RUA DAS FLORES, 45" + esp(50 - 18) +                            // 6
                     "VALE DO TESTE" + esp(30 - 13) +                                 // 7
                     "RS" + "95999000" +                                              // 8, 9
                     "000005433331234" + zer(15) +                                    // 10, 11
                     "01" + "02";                                                     // 12, 13 (CODTIP 01)
  // The council's creditor in the executive's run; CODTIP 02 is written 01.
  const QString dois = QStringLiteral("0000000502") + "FORNECEDOR DOIS" + esp(60 - 15) + "00012345678909" +
                       zer(15) + zer(15) + esp(50) + esp(30) + esp(2) + zer(8) + zer(15) + zer(15) + "01" +
                       "01";
  EXPECT_EQ(gerar(CREDOR, QStringLiteral("CREDOR"), 238), (QStringList{um, dois}));
}

// Names and addresses keep their accents in the file: each character one byte of
// Windows-1252, the same bytes the database holds (ç ã º ª é, and the en dash and the
// right quote, which Latin-1 lacks). The texts reach the database as bound parameters
// of the driver's connection, which still find the row; the writer reads them back
// through its cursor.
TEST_F(CadastrosTeste, CredorComAcentosByteAByte) {
  const QString nome = QStringLiteral("CONCEIÇÃO & IRMÃ D’ÁVILA LTDA");
  const QString endereco = QStringLiteral("RUA Nº 5, 2ª QUADRA – SÉ");
  const QString cidade = QStringLiteral("SÃO JOSÉ");
  conexao().executar(QStringLiteral("UPDATE DESFOR SET NOME = ?, ENDER = ?, CEPCI = ? WHERE CODIF = 501"),
                     {nome, endereco, cidade});
  EXPECT_EQ(
      conexao()
          .valor(QStringLiteral("SELECT CODIF FROM DESFOR WHERE NOME = ? AND CEPCI = ?"), {nome, cidade})
          .toInt(),
      501);

  ASSERT_EQ(gerar(CREDOR, QStringLiteral("CREDOR"), 238).size(), 2);
  QFile f(ctx.CaminhoTXT + QStringLiteral("/CREDOR.TXT"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> linhas = f.readAll().split('\n');
  ASSERT_EQ(linhas.size(), 4);
  const QByteArray esperada = QByteArray("0000000501") +                        // 1
                              "CONCEI\xC7\xC3O & IRM\xC3 D\x92\xC1VILA LTDA" +  // 2: 29 characters
                              QByteArray(60 - 29, ' ') +                        //
                              "33444555000181"
                              "000000000123456" +
                              QByteArray(15, '0') +                         // 3, 4, 5
                              "RUA N\xBA 5, 2\xAA QUADRA \x96 S\xC9" +      // 6: 24 characters
                              QByteArray(50 - 24, ' ') +                    //
                              "S\xC3O JOS\xC9" + QByteArray(30 - 8, ' ') +  // 7
                              "RS"
                              "95999000"
                              "000005433331234" +
                              QByteArray(15, '0') +  // 8 to 11
                              "01"
                              "02\r";  // 12, 13
  EXPECT_EQ(linhas.at(1), esperada);
}

// ---- RUBRICA and CTA_OPER -------------------------------------------------------------

// Year, the code's fourteen digits, name, level type and level.
struct RubricaEsperada {
  const char* ano;
  const char* codigo;
  const char* nome;
  const char* tipoNivel;
};

TEST_F(CadastrosTeste, RubricasRecebidasClassesEDetalhesDosEmpenhos) {
  const std::vector<RubricaEsperada> esperadas{
      {"2024", "31900000000000", "APLICACOES DIRETAS", "S03"},
      {"2025", "31900000000000", "APLICACOES DIRETAS", "S03"},   // received and current: once
      {"2024", "33903000000000", "MATERIAL DE CONSUMO", "S04"},  // the received level kept
      {"2023", "33903016000000", "MATERIAL DE EXPEDIENTE", "A06"},
      {"2025", "33903016000000", "MATERIAL DE EXPEDIENTE", "A06"},
      {"2025", "33903016001002", "MATERIAL DE EXPEDIENTE", "A00"},
  };
  struct Caso {
    const char* municipio;
    bool zerosADireita;
  };
  for (const Caso& c : {Caso{"VALE DO TESTE", false}, Caso{"SANTA CLARA DO SUL", true}}) {
    SCOPED_TRACE(c.municipio);
    parametros.municipio = QString::fromLatin1(c.municipio);
    QStringList linhas;
    for (const RubricaEsperada& r : esperadas) {
      const QString codigo = QString::fromLatin1(r.codigo);
      linhas << QString::fromLatin1(r.ano) + (c.zerosADireita ? codigo + "0" : "0" + codigo) +
                    QString::fromLatin1(r.nome) + esp(110 - static_cast<int>(qstrlen(r.nome))) +
                    QString::fromLatin1(r.tipoNivel);
    }
    porta.aguardes.clear();
    EXPECT_EQ(gerar(RUBRICA, QStringLiteral("RUBRICA"), 132), linhas);
  }
}

TEST(NivelDaRubrica, PrimeiraRegraQueVale) {
  const std::vector<std::pair<const char*, int>> casos{
      {"30000000000000", 1}, {"31000000000000", 2}, {"31900000000000", 3}, {"31910000000000", 4},
      {"31901000000000", 5}, {"31900010000000", 6}, {"31900000100000", 7}, {"31900000001000", 8},
      {"31900000000001", 0}, {"3190000000000", 0},  // thirteen digits: no rule holds
  };
  for (const auto& [codigo, nivel] : casos)
    EXPECT_EQ(NivelDoCodigo(QString::fromLatin1(codigo)), nivel) << codigo;
}

// ---- CTA_DISP -------------------------------------------------------------------------

struct CasoContas {
  const char* nome;
  int escolha;  // 1 entity 1, 2 entity 2
  const char* contaDisp;
  QStringList linhas;
};

TEST_F(CadastrosTeste, ContasComLancamentosDoPeriodoEDaEntidade) {
  // Ledger code, UNIORCAM, zeros, bank, branch | account | TIPO, CLASSIF, zeros, source,
  // complement, zeros.
  const QString conta2 = QStringLiteral(
      "00111111902000000000"
      "0001"
      "0000"
      "00001"
      "01234");
  const QString fim2 = QStringLiteral(
      "31"
      "0000"
      "0000"
      "0000"
      "0000");
  const QString conta1 = QStringLiteral(
      "00111111906000000000"
      "0001"
      "0000"
      "00104"
      "00501");
  const QString fim1 = QStringLiteral(
      "11"
      "0000"
      "1500"
      "1002"
      "0000");
  const std::vector<CasoContas> casos{
      {"numero da conta",
       1,
       "a.CONTAC as CONTA, ",
       {conta2 + "0000000000000012345X" + fim2, conta1 + "00000000006000012345" + fim1}},
      {"codigo reduzido",
       1,
       "a.CONTA, ",
       {conta2 + zer(19) + "2" + fim2, conta1 + "00000000006000000001" + fim1}},
      {"camara",
       2,
       "a.CONTAC as CONTA, ",
       {QStringLiteral("00111111904000000000"
                       "0002"
                       "0000"
                       "00001"
                       "00030") +
        zer(17) + "777" +
        "22"
        "0000"
        "0000"
        "0000"
        "0000"}},
  };
  for (const CasoContas& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.escolha == 2) entidade2();
    parametros.contaDisp = QString::fromLatin1(c.contaDisp);
    porta.aguardes.clear();
    EXPECT_EQ(gerar(CTA_DISP, QStringLiteral("CTA_DISP"), 76), c.linhas);
  }
}

TEST(NumeroDaConta, CaixaEconomicaComOperacao) {
  EXPECT_EQ(NumeroContaPAD(QStringLiteral(" 104 "), QStringLiteral("1234-5")),
            QStringLiteral("00000000006000012345"));
  EXPECT_EQ(NumeroContaPAD(QStringLiteral("001"), QStringLiteral("12.345-x")),
            QStringLiteral("0000000000000012345X"));
}

// ---- CADASTRO and LEIAME --------------------------------------------------------------

QString a(int largura, const char* texto) { return QString::fromUtf8(texto).leftJustified(largura, u' '); }

TEST_F(CadastrosTeste, ResponsaveisEObservacaoDaUltimaLinha) {
  struct Caso {
    const char* nome;
    int escolha;
    int linhasCadastro;
    QString leiame;
  };
  const std::vector<Caso> casos{
      // The last row's note is blank.
      {"prefeitura", 1, 2, a(100, "Sem Informações")},
      {"camara", 2, 1, a(1024, "DA CAMARA")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.escolha == 2) entidade2();
    ExecucaoPAD ex{ctx, conexao(), parametros, erros};
    const QDate antes = QDate::currentDate();
    const std::optional<QString> obs = CADASTRO(ex);
    LEIAME(ex, obs);
    const QDate depois = QDate::currentDate();
    const ArquivoPADLido cadastro = ArquivoPADLido::ler(ctx.CaminhoTXT + QStringLiteral("/CADASTRO.TXT"));
    const ArquivoPADLido leiame = ArquivoPADLido::ler(ctx.CaminhoTXT + QStringLiteral("/LEIAME.TXT"));
    ASSERT_TRUE(cadastro.existe && leiame.existe);
    EXPECT_TRUE(cadastro.problemas.isEmpty() && leiame.problemas.isEmpty());
    // Both headers carry the twelve-character remittance code.
    EXPECT_EQ(cadastro.cabecalho.size(), 130);
    EXPECT_EQ(leiame.cabecalho.size(), 130);
    ASSERT_EQ(cadastro.dados.size(), c.linhasCadastro);
    EXPECT_EQ(leiame.dados, QStringList{c.leiame});
    EXPECT_EQ(leiame.finalizador, QStringLiteral("FINALIZADOR0000000001"));
    for (const QString& l : cadastro.dados) {
      EXPECT_EQ(l.size(), 468);
      const QString hoje = l.mid(26, 8);
      EXPECT_TRUE(hoje == antes.toString(QStringLiteral("ddMMyyyy")) ||
                  hoje == depois.toString(QStringLiteral("ddMMyyyy")))
          << hoje.toStdString();
    }
    const QString periodo = QStringLiteral(
        "01032025"
        "31032025");
    const QString entidade = QStringLiteral("87612800000109") + a(30, "PREFEITURA MUNICIPAL DE TESTE");
    if (c.escolha == 1) {
      EXPECT_EQ(cadastro.dados[0].left(26), QStringLiteral("0000000001") + periodo);
      EXPECT_EQ(cadastro.dados[0].mid(34),
                entidade + a(30, "ANA PREFEITA") + a(30, "PREFEITA MUNICIPAL") + a(30, "ANA PREFEITA") +
                    a(30, "PREFEITA MUNICIPAL") + a(30, "INFORMATICA LTDA") + a(15, "(54) 3333-0000") +
                    esp(30) + a(30, "CARLOS CONTADOR") + a(30, "CONTADOR") + a(30, "CARLOS CONTADOR") +
                    a(15, "RS-012345/O") + esp(30) + esp(30) + a(30, "OBSERVACAO CURTA"));
      EXPECT_EQ(cadastro.dados[1].left(26), QStringLiteral("0000000002") + periodo);
      EXPECT_EQ(cadastro.dados[1].mid(34), entidade + esp(390));
    } else {
      EXPECT_EQ(cadastro.dados[0].left(26), QStringLiteral("0000000001") + periodo);
      EXPECT_EQ(cadastro.dados[0].mid(34), entidade + esp(390));
    }
  }
}

TEST_F(CadastrosTeste, SemResponsaveisLeiameSemInformacoes) {
  ctx.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '9') ");
  ExecucaoPAD ex{ctx, conexao(), parametros, erros};
  const std::optional<QString> obs = CADASTRO(ex);
  EXPECT_FALSE(obs.has_value());
  LEIAME(ex, obs);
  EXPECT_TRUE(ArquivoPADLido::ler(ctx.CaminhoTXT + QStringLiteral("/CADASTRO.TXT")).dados.isEmpty());
  EXPECT_EQ(ArquivoPADLido::ler(ctx.CaminhoTXT + QStringLiteral("/LEIAME.TXT")).dados,
            QStringList{a(100, "Sem Informações")});
}

// A received code typed with other characters is reported and left out; the run goes on.
TEST_F(CadastrosTeste, RubricaRecebidaNaoNumericaVaiParaOLog) {
  banco().executar(QStringLiteral(
      "INSERT INTO MAVIK_RUBRICA (RUBRANO, RUBRCOD, RUBRNOME, RUBRTPNIVEL, RUBRNUMNIVEL, RUBRTIPO, "
      "RUBRCODENTGRP) VALUES (2024, '3.3.90.30.99', 'DIGITADA A MAO', 'A', '06', 'E', 1)"));
  const QStringList linhas = gerar(RUBRICA, QStringLiteral("RUBRICA"), 132);
  EXPECT_EQ(linhas.size(), 6);  // the six records of the fixture, as in the test above
  for (const QString& l : linhas) EXPECT_FALSE(l.contains(QStringLiteral("DIGITADA"))) << l.toStdString();
  ASSERT_EQ(erros.entradas().size(), 1);
  EXPECT_EQ(erros.entradas()[0].SEQ, QStringLiteral("RUB_01"));
  EXPECT_EQ(erros.entradas()[0].ID, QStringLiteral("Código: 3.3.90.30.99 Ano: 2024"));
}

// A note typed over several lines is still one record of the file.
TEST_F(CadastrosTeste, LeiameComQuebrasDeLinhaEUmSoRegistro) {
  ExecucaoPAD ex{ctx, conexao(), parametros, erros};
  const struct {
    QString nota;
    QString registro;
  } casos[] = {
      {QStringLiteral("PRIMEIRA LINHA\r\nSEGUNDA LINHA"), a(1024, "PRIMEIRA LINHA SEGUNDA LINHA")},
      {QStringLiteral("COM TAB\tE LF\nFIM"), a(1024, "COM TAB E LF FIM")},
      {QStringLiteral("  SEM QUEBRA  "), a(1024, "  SEM QUEBRA  ")},
      {QStringLiteral("\r\n"), a(100, "Sem Informações")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nota.toStdString());
    LEIAME(ex, c.nota);
    const ArquivoPADLido leiame = ArquivoPADLido::ler(ctx.CaminhoTXT + QStringLiteral("/LEIAME.TXT"));
    EXPECT_EQ(leiame.dados, QStringList{c.registro});
    EXPECT_EQ(leiame.finalizador, QStringLiteral("FINALIZADOR0000000001"));
  }
}

TEST_F(CadastrosTeste, OperacoesDeCreditoSoComCabecalhoEFinalizador) {
  EXPECT_EQ(gerar(CTA_OPER, QStringLiteral("CTA_OPER"), 0), QStringList{});
}

TEST(TabelaCadastros, CadaItemChamaOSeuEscritor) {
  const std::vector<std::pair<const char*, EscritorPAD>> itens{
      {"ORGAO", ORGAO},       {"UNIORCAM", UNIORCAM}, {"FUNCAO", FUNCAO},    {"SUBFUNC", SUBFUNC},
      {"PROGRAMA", PROGRAMA}, {"PROJATIV", PROJATIV}, {"RECURSO", RECURSO},  {"CREDOR", CREDOR},
      {"RUBRICA", RUBRICA},   {"CTA_OPER", CTA_OPER}, {"CTA_DISP", CTA_DISP}};
  for (const auto& [item, escritor] : itens) {
    const int i = indiceArquivoPAD(QString::fromLatin1(item));
    ASSERT_GE(i, 0) << item;
    EXPECT_EQ(arquivosPAD()[static_cast<size_t>(i)].escritor, escritor) << item;
  }
}

}  // namespace
