// BREC_ANT, REC_ANT, BRUB_ANT, BVER_ANT and BVMOVANT against pad_anterior.sql. Every
// expected line is written field by field from the fixture rows.

#include "pad/DespesaTeste.h"
#include "pad/EscritoresAnterior.h"
#include "pad/TabelaArquivosPAD.h"
#include "support/ArquivoPADLido.h"

#include <QFile>
#include <array>
#include <initializer_list>
#include <tuple>

using namespace mavik;
using namespace mavik::teste;

namespace {

class AnteriorTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    ctx.definirPeriodo(2025, 12);
    fimDoPeriodo = QStringLiteral("31122025");
    ctx.CodGrpEnt = 1;
    ctx.ImpArqAntTabela = true;
    banco().carregarFixture(QStringLiteral("pad_anterior.sql"));
  }
};

// AMT and the signed S13 / S11 of an amount in cents, worked out by hand in the tests.
QString a13(qint64 c) { return QStringLiteral("%1").arg(c, 13, 10, QLatin1Char('0')); }
QString a11(qint64 c) { return QStringLiteral("%1").arg(c, 11, 10, QLatin1Char('0')); }
QString z13(int n = 1) { return zer(13 * n); }
QString z11(int n = 1) { return zer(11 * n); }

// ---- BVER_ANT -----------------------------------------------------------------------------

// The netted pairs: opening 100.00 D / 250.00 C gives 0 and 150.00 C, the closing 80.00 /
// 80.00 two zero fields, 500.00 D / 0 gives 500.00 D; the movement -12.34 D is S13; the
// title's line break a space. The group's row is not the entity's.
TEST_F(AnteriorTeste, BVER_ANT) {
  const QString titulo = QStringLiteral("BANCO CONTA MOVIMENTO");
  EXPECT_EQ(
      gerar(BVER_ANT, QStringLiteral("BVER_ANT"), 257),
      (QStringList{zer(7) + "1111101000000" + "0101" + zer(13) + "0000000015000" + "-000000001234" +
                       "0000000003000" + zer(13) + zer(13) + titulo + esp(148 - titulo.size()) + "A" + "06" +
                       " " + "S" + "1" + "F",
                   zer(7) + "2111000000000" + "0000" + "0000000050000" + zer(13) + zer(13) + zer(13) +
                       zer(13) + zer(13) + "FORNECEDORES" + esp(136) + "S" + "03" + " " + "N" + "2" + "P"}));
}

// ---- BREC_ANT and REC_ANT -----------------------------------------------------------------

// The first row has its codes at full width (copied as stored); the second has them stored
// short: an empty level type, level number "5", CARACPEC "1", which still land at 225,
// 226-227 and 228-230, so the sources after them stay at 235-242.
TEST_F(AnteriorTeste, BREC_ANT) {
  EXPECT_EQ(gerar(BREC_ANT, QStringLiteral("BREC_ANT"), 242),
            (QStringList{zer(10) + "1112500100" + "0101" + "0000000100000" + "-000000001234" + "0000" +
                             "IPTU" + esp(166) + "A" + "07" + "000" + "0000" + "1500" + "0000",
                         zer(10) + "9111250010" + "0101" + "0000000005000" + "0000000004000" + "0000" +
                             "DEDUCAO IPTU" + esp(158) + " " + "05" + "001" + "0000" + "1500" + "0000"}));
}

// January 10.00, February -5.00, December 1,234,567.89 in their places; the second row's
// CARACPEC "12" and linked resource "1" written at their widths (181-183, 184-187).
TEST_F(AnteriorTeste, REC_ANT) {
  EXPECT_EQ(gerar(REC_ANT, QStringLiteral("REC_ANT"), 199),
            (QStringList{zer(10) + "1112500100" + "0101" + a13(1000) + "-000000000500" + z13(9) +
                             a13(123456789) + "000" + "0001" + "0000" + "1500" + "0000",
                         zer(10) + "1112500200" + "0101" + z13(2) + a13(100) + z13(9) + "012" + "0001" +
                             "0000" + "1500" + "0000"}));
}

// ---- BRUB_ANT -----------------------------------------------------------------------------

// Two commitments of one budget line give one line with their sums (committed 2.00 + 3.00
// in bimester 1); ORGAO "012" is written "12"; -5.00 is "-0000000500" and 5.00
// "00000000500"; 0.01 paid in bimester 6. CATEC as "0" + code, or, in SANTA CLARA DO SUL,
// the code followed by "0".
TEST_F(AnteriorTeste, BRUB_ANT) {
  for (const bool santaClara : {false, true}) {
    SCOPED_TRACE(santaClara);
    parametros.municipio = santaClara ? QStringLiteral("SANTA CLARA DO SUL") : QStringLiteral("TESTE");
    const QString catec1 = santaClara ? QStringLiteral("319011000000000") : QStringLiteral("031901100000000");
    const QString catec2 = santaClara ? QStringLiteral("339030000000000") : QStringLiteral("033903000000000");
    EXPECT_EQ(gerar(BRUB_ANT, QStringLiteral("BRUB_ANT"), 250),
              (QStringList{QStringLiteral("12") + "01" + "04" + "122" + "0010" + "000" + "02005" + catec1 +
                               "0001" + a11(500) + z11() + a11(750) + z11(3) +  // committed
                               z11() + a11(10000) + z11(4) +                    // liquidated
                               z11(5) + a11(1) +                                // paid
                               "0000" + "1500" + "0000",
                           QStringLiteral("03") + "02" + "10" + "301" + "0020" + "000" + "01001" + catec2 +
                               "0040" + "-0000000500" + z11(17) + "0000" + "1600" + "0000"}));
  }
}

// S11 holds 11 digits (a negative amount 10): an amount beyond them would lose its leading
// digits. Entity 2's budget lines, one per project (1 to 4): the two largest amounts that
// fit are written; 1,000,000,000.00 committed and -100,000,000.00 paid are each logged
// against their line, which is left out.
TEST_F(AnteriorTeste, BRUB_ANTValorMaiorQueOCampo) {
  struct Caso {
    int projativ;
    const char* coluna;
    const char* valor;
  };
  const std::array<Caso, 4> casos{{{1, "EMPANTBIM2", "999999999.99"},
                                   {2, "LIQANTBIM1", "-99999999.99"},
                                   {3, "EMPANTBIM2", "1000000000.00"},
                                   {4, "PAGOANTBIM6", "-100000000.00"}}};
  for (const Caso& c : casos)
    conexao().executar(
        QStringLiteral("INSERT INTO MAVIK_BRUB_ANT (PK_MAVIK_BRUB_ANT, EMPENHO, ORGAO, UNIDADE, "
                       "FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO, %1, TIPO, "
                       "CODENTGRP, COMPLEMENTO_RECURSO_VINCULADO, FONTE_RECURSO, "
                       "COMPLEMENTO_FONTE_RECURSO) VALUES (NULL, '0020240000009', '05', '01', "
                       "'04', '122', '0010', '%2', '33903000000000', '0001', %3, 'E', 2, '0000', "
                       "'1500', '0000')")
            .arg(QLatin1String(c.coluna))
            .arg(c.projativ)
            .arg(QLatin1String(c.valor)));
  ctx.CodGrpEnt = 2;
  const QString inicio = QStringLiteral("05") + "01" + "04" + "122" + "0010" + "000";
  const QString catec = QStringLiteral("033903000000000");
  const QString fim = QStringLiteral("0000") + "1500" + "0000";
  EXPECT_EQ(gerar(BRUB_ANT, QStringLiteral("BRUB_ANT"), 250),
            (QStringList{inicio + "00001" + catec + "0001" + z11() + "99999999999" + z11(16) + fim,
                         inicio + "00002" + catec + "0001" + z11(6) + "-9999999999" + z11(11) + fim}));
  ASSERT_EQ(erros.entradas().size(), 2);
  EXPECT_TRUE(erros.comErros());
  const std::array<std::pair<QString, QString>, 2> esperados{
      {{inicio + "00003" + catec + "0001", QStringLiteral("EMPANTBIM2 1000000000,00")},
       {inicio + "00004" + catec + "0001", QStringLiteral("PAGOANTBIM6 -100000000,00")}}};
  for (size_t i = 0; i < esperados.size(); ++i) {
    const ErroPAD& e = erros.entradas()[qsizetype(i)];
    EXPECT_EQ(e.SEQ.trimmed(), u"BRUB_01");
    EXPECT_EQ(e.TIPO.trimmed(), u"BRUB_ANT");
    EXPECT_EQ(e.ID.trimmed(), QStringLiteral("Dotação: ") + esperados[i].first);
    EXPECT_EQ(e.ERRO.trimmed(),
              QStringLiteral("Valor maior que o campo de 11 posições do arquivo: ") + esperados[i].second);
  }
}

// ---- BVMOVANT option 2 --------------------------------------------------------------------

// The entity's row, each bimester S13 (the credit of bimester 1 is -12.34).
TEST_F(AnteriorTeste, BVMOVANTCopiaATabela) {
  EXPECT_EQ(gerar(BVMOVANT_ANTERIOR, QStringLiteral("BVMOVANT"), 180),
            (QStringList{zer(7) + "1111101000000" + "0101" + a13(10000) + "-000000001234" + z13() +
                         a13(3000) + z13(6) + a13(700) + a13(500)}));
}

// No row for the choice: the header and FINALIZADOR0000000000, in every one of the files.
TEST_F(AnteriorTeste, EscolhaSemLinhas) {
  ctx.CodGrpEnt = 9;
  const std::array<std::tuple<EscritorPAD, const char*, int>, 5> arquivos{
      {{BREC_ANT, "BREC_ANT", 242},
       {REC_ANT, "REC_ANT", 199},
       {BRUB_ANT, "BRUB_ANT", 250},
       {BVER_ANT, "BVER_ANT", 257},
       {BVMOVANT_ANTERIOR, "BVMOVANT", 180}}};
  for (const auto& [escritor, nome, largura] : arquivos) {
    porta.aguardes.clear();
    EXPECT_TRUE(gerar(escritor, QString::fromLatin1(nome), largura).isEmpty()) << nome;
  }
}

// ---- BVMOVANT option 1 --------------------------------------------------------------------

class BVMOVANTRazaoTeste : public AnteriorTeste {
 protected:
  void SetUp() override {
    AnteriorTeste::SetUp();
    ctx.definirPeriodo(2024, 12);
    parametros.municipio = QStringLiteral("TESTE");
  }
  QString arquivo() const { return ctx.CaminhoTXT + QStringLiteral("/BVMOVANT_2024.TXT"); }
  // Option 1; the file's frame checked, its data lines answered.
  QStringList exportar() {
    ExecucaoPAD ex{ctx, conexao(), parametros, erros};
    BVMOVANT(ex, 1);
    const ArquivoPADLido lido = ArquivoPADLido::ler(arquivo());
    EXPECT_TRUE(lido.existe);
    EXPECT_TRUE(lido.problemas.isEmpty()) << lido.problemas.join(u'\n').toStdString();
    EXPECT_EQ(lido.cabecalho, QStringLiteral("87612800000109") + "01012024" + "31122024" + "31122024" +
                                  "PREFEITURA MUNICIPAL DE TESTE" + esp(51));
    EXPECT_EQ(lido.finalizador,
              QStringLiteral("FINALIZADOR%1").arg(lido.dados.size(), 10, 10, QLatin1Char('0')));
    for (const QString& l : lido.dados) EXPECT_EQ(l.size(), 180) << l.toStdString();
    EXPECT_EQ(porta.aguardes.value(0), QStringLiteral("Gerando arquivo: BVMOVANT.TXT..."));
    EXPECT_FALSE(QFile::exists(ctx.CaminhoTXT + QStringLiteral("/BVMOVANT.TXT")));
    return lido.dados;
  }
  static QString linha(const QString& conta, const QString& unidade,
                       std::initializer_list<QString> bimestres) {
    QString l = zer(7) + conta + unidade;
    for (const QString& b : bimestres) l += b;
    return l;
  }
};

// Entity 1's BANCO per bimester: debit 100.00 on 29 February in bimester 1 (a leap year),
// credit 30.00 in 2, credit 20.00 in 3, the reversal of -40.00 signed in 4, debit 7.00 on
// 31 December in 6; its opening and the posting of 2025 nowhere.
QString bancoEntidade1(qint64 debito6 = 700, qint64 debito5 = 0) {
  return a13(10000) + z13() + z13() + a13(3000) + z13() + a13(2000) + "-000000004000" + z13() + a13(debito5) +
         z13() + a13(debito6) + z13();
}

// Level 1 (ATIVO, PASSIVO written with twelve zeros for its opening in January; VPD's only
// opening is of December and CONTROLES has nothing), level 2, then the analytic lines per
// account and unit: FORNECEDORES and DESPESA have only openings, which count there
// whatever their date.
TEST_F(BVMOVANTRazaoTeste, EntidadeForaDosNoveMunicipios) {
  EXPECT_EQ(exportar(), (QStringList{
                            zer(7) + "1000000000000" + "0000" + bancoEntidade1(),
                            zer(7) + "2000000000000" + "0000" + z13(12),
                            zer(7) + "1100000000000" + "0000" + bancoEntidade1(),
                            zer(7) + "1111101000000" + "0101" + bancoEntidade1(),
                            zer(7) + "2111000000000" + "0101" + z13(12),
                            zer(7) + "3111000000000" + "0101" + z13(12),
                        }));
  ASSERT_EQ(porta.mensagens.size(), 1);
  EXPECT_EQ(porta.mensagens[0].texto, QStringLiteral("Arquivo : ") + arquivo() + ", gerado com sucesso!");
  EXPECT_EQ(porta.mensagens[0].tipo, TipoMensagem::Informacao);
  EXPECT_EQ(porta.mensagens[0].botoes, Botoes::Ok);
}

// In entity mode the filter stays as it is even in one of the nine municipalities.
TEST_F(BVMOVANTRazaoTeste, EntidadeNosNoveMunicipios) {
  parametros.municipio = QStringLiteral("SERAFINA");
  EXPECT_EQ(exportar().value(3), zer(7) + "1111101000000" + "0101" + bancoEntidade1());
}

// The group of entities 1 and 2: entity 2's 1000.00 in bimester 5 enters the synthetic
// accounts and is a line of its own unit. In one of the nine municipalities entity 4 (3.00
// in bimester 6) joins the group; elsewhere it does not.
TEST_F(BVMOVANTRazaoTeste, GrupoEEntidade4) {
  for (const bool nove : {false, true}) {
    SCOPED_TRACE(nove);
    modoGrupo();
    parametros.municipio = nove ? QStringLiteral("ANTONIO PRADO") : QStringLiteral("TESTE");
    const qint64 d6 = nove ? 1000 : 700;
    QStringList esperado{
        zer(7) + "1000000000000" + "0000" + bancoEntidade1(d6, 100000),
        zer(7) + "2000000000000" + "0000" + z13(12),
        zer(7) + "1100000000000" + "0000" + bancoEntidade1(d6, 100000),
        zer(7) + "1111101000000" + "0101" + bancoEntidade1(),
        zer(7) + "1111101000000" + "0202" + z13(8) + a13(100000) + z13(3),
    };
    if (nove) esperado << zer(7) + "1111101000000" + "0404" + z13(10) + a13(300) + z13();
    esperado << zer(7) + "2111000000000" + "0101" + z13(12) << zer(7) + "3111000000000" + "0101" + z13(12);
    EXPECT_EQ(exportar(), esperado);
  }
}

// The group rule's text, and the last day of February.
TEST(FiltroBVMOVANT, GrupoDosNoveMunicipios) {
  const QString grupo = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)");
  EXPECT_EQ(FiltroBVMOVANT(grupo, QStringLiteral("SERAFINA"), true),
            QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA = 4) "));
  EXPECT_EQ(FiltroBVMOVANT(grupo, QStringLiteral("TESTE"), true), grupo);
  const QString entidade = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
  EXPECT_EQ(FiltroBVMOVANT(entidade, QStringLiteral("SERAFINA"), false), entidade);
  EXPECT_EQ(FiltroBVMOVANT(entidade, QStringLiteral("TESTE"), false), entidade);
  EXPECT_EQ(UltimoDiaFevereiro(2024), 29);
  EXPECT_EQ(UltimoDiaFevereiro(2025), 28);
  EXPECT_EQ(UltimoDiaFevereiro(2100), 28);
  EXPECT_EQ(UltimoDiaFevereiro(2000), 29);
}

// ---- BVMOVANT with the flag off -----------------------------------------------------------

// Neither option writes anything, not even a header, nor says anything.
TEST_F(BVMOVANTRazaoTeste, SemImportacaoNadaEscrito) {
  ctx.ImpArqAntTabela = false;
  ExecucaoPAD ex{ctx, conexao(), parametros, erros};
  for (const int opcao : {1, 2}) {
    BVMOVANT(ex, opcao);
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_FALSE(QFile::exists(ctx.CaminhoTXT + QStringLiteral("/BVMOVANT.TXT")));
  }
  EXPECT_TRUE(porta.aguardes.isEmpty());
  EXPECT_TRUE(porta.mensagens.isEmpty());
}

// An option other than 1 and 2: BVMOVANT.TXT with no record.
TEST_F(AnteriorTeste, BVMOVANTOutraOpcao) {
  EXPECT_TRUE(gerar([](ExecucaoPAD& ex) { BVMOVANT(ex, 3); }, QStringLiteral("BVMOVANT"), 180).isEmpty());
}

// ---- Pieces -------------------------------------------------------------------------------

TEST(CamposAnterior, CampoArmazenadoEmSuaLargura) {
  struct Caso {
    const char* armazenado;
    int largura;
    const char* esperado;
  };
  for (const Caso& c : std::initializer_list<Caso>{{"000", 3, "000"},
                                                   {"12", 3, "012"},
                                                   {"5", 2, "05"},
                                                   {"", 1, " "},
                                                   {"", 3, "   "},
                                                   {"A", 1, "A"},
                                                   {"X", 3, "X  "},
                                                   {"12345", 4, "1234"}})
    EXPECT_EQ(CampoArmazenadoPAD(QString::fromLatin1(c.armazenado), c.largura),
              QString::fromLatin1(c.esperado))
        << c.armazenado;
}

TEST(CamposAnterior, Catec) {
  EXPECT_EQ(CatecAnteriorPAD(QStringLiteral("TESTE"), QStringLiteral("31901100000000")),
            QStringLiteral("031901100000000"));
  EXPECT_EQ(CatecAnteriorPAD(QStringLiteral("SANTA CLARA DO SUL"), QStringLiteral("31901100000000")),
            QStringLiteral("319011000000000"));
  EXPECT_EQ(CatecAnteriorPAD(QStringLiteral("SANTA CLARA DO SUL"), QStringLiteral("3190110000")),
            QStringLiteral("319011000000000"));
  EXPECT_EQ(CatecAnteriorPAD(QStringLiteral("SANTA CLARA DO SUL"), QStringLiteral("3190110000000000")),
            QStringLiteral("319011000000000"));
}

// The run's list calls these writers for items 21 to 25 (BVMOVANT with option 2).
TEST(ListaAnterior, ItensDaLista) {
  const std::array<std::pair<const char*, EscritorPAD>, 5> itens{{{"BREC_ANT", &BREC_ANT},
                                                                  {"REC_ANT", &REC_ANT},
                                                                  {"BRUB_ANT", &BRUB_ANT},
                                                                  {"BVER_ANT", &BVER_ANT},
                                                                  {"BVMOVANT", &BVMOVANT_ANTERIOR}}};
  int indice = 21;
  for (const auto& [item, escritor] : itens) {
    EXPECT_EQ(indiceArquivoPAD(QString::fromLatin1(item)), indice) << item;
    EXPECT_EQ(arquivosPAD()[static_cast<size_t>(indice)].escritor, escritor) << item;
    ++indice;
  }
  EXPECT_EQ(arquivosPAD()[21].condicao, CondicaoArquivoPAD::TipoNao2);
  EXPECT_EQ(arquivosPAD()[22].condicao, CondicaoArquivoPAD::TipoNao2);
}

}  // namespace
