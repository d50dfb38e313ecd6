// EMPENHO.TXT against pad_despesa_empenho.sql. Every expected line is written field by
// field from the fixture rows.

#include "pad/DespesaTeste.h"
#include "pad/EscritoresDespesa.h"
#include "pad/TabelaArquivosPAD.h"

using namespace mavik;
using namespace mavik::teste;

namespace {

class EmpenhoTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    banco().carregarFixture(QStringLiteral("pad_despesa_empenho.sql"));
  }
  QStringList gerarEmpenho() { return gerar(EMPENHO, QStringLiteral("EMPENHO"), 741); }
};

// Commitment 42 (PKEMP 1) and its annulment (PKEMP 10) differ only in date and amount:
// the annulment shows the first row's description.
QString linha42(const QString& data, const QString& valor, const QString& sinal) {
  return QString() + "03" +           // 1 ORGAO of the budget line
         "01" +                       // 2 UNIDADE
         "04" +                       // 3 FUNCAO
         "122" +                      // 4 SUBFUNCAO
         "0010" +                     // 5 PROGRAMA
         "000" +                      // 6 fixed
         "02005" +                    // 7 PROJATIV 2005 in 5
         "0" + "33903001000000" +     // 8 "0" + 3,3,90,30 of the line, breakdown 01, sub-breakdown 000000
         "0000" +                     // 9 FONTE: a 2025 commitment
         "0000" +                     // 10 FONTE_CONTRAPARTIDA
         "000" + "2025" + "000042" +  // 11 commitment number
         data +                       // 12 date
         valor + sinal +              // 13, 14 amount in cents and sign
         "0000000501" +               // 15 creditor 501
         esp(165) +                   // 16
         "000" +                      // 17 CPECULIAR null -> 000
         esp(2) +                     // 18
         "S" +                        // 19 price register of procurement 70
         esp(20) +                    // 20
         "00000000000000152025" +     // 21 NUMPRO 15/2025, digits in 20
         "2025" +                     // 22 ANOMOD
         hist("AQUISICAO DE MATERIAL DE EXPEDIENTE") +  // 23 CR LF became one space
         "PRE" +                                        // 24 first three of TIPOOBJETO_TCE
         "08" +                                         // 25 A75II(...14.133/21) in the legal-basis list
         "X" +                                          // 26 3390 not 33903972/33903941/339014
         "N" + zer(14) +                                // 27, 28 procurement number present, not shared
         "0000" +                                       // 29 COMPLEMENTO_RECURSO_VINCULADO: 2025
         "1500" +                                       // 30 FONTE_RECURSO: the line's 1.500
         "1002" +                                       // 31 COMPLEMENTO_FONTE_RECURSO: the line's
         "0000";                                        // 32 fixed
}

// Commitment 7: a 2022 commitment on the 3211 line with its previous-year classification.
QString linha7() {
  return QString() + "05" +           // 1 CODLO_ANT 010502, characters 3-4
         "02" +                       // 2 characters 5-6
         "10" +                       // 3 CFPRO_ANT 10.301.0020.2010
         "301" +                      // 4
         "0020" +                     // 5
         "000" +                      // 6
         "02010" +                    // 7
         "0" + "33903999000001" +     // 8 CATEC_ANT 3.3.90.39.99 + sub-breakdown 000.001 without dots
         "0040" +                     // 9 FONTE: FRI, kept for 2022
         "0050" +                     // 10 agreement 3 counterpart other than 0040
         "000" + "2022" + "000007" +  // 11 ANO_RESTO 2022
         "02012025" +                 // 12
         "0000000050000" + "+" +      // 13, 14 500.00
         "0000000502" +               // 15
         esp(165) +                   // 16
         "000" +                      // 17 CPECULIAR 501 -> 000
         esp(2) +                     // 18
         "N" +                        // 19 no procurement
         esp(20) +                    // 20
         zer(20) +                    // 21 no procurement number
         "0000" +                     // 22
         hist("NADA INFORMADO") +     // 23 only line breaks
         "DPV" +                      // 24 DISPENSA (ART. 24) without modality
         "00" +                       // 25 no legal basis
         "X" +                        // 26 3390...
         "X" + zer(14) +              // 27, 28 no procurement number
         "0030" +                     // 29 FONRO, kept for 2022
         "0540" +                     // 30 3211 line: "0" + characters 3-5 of 2.540
         "0000" +                     // 31 no complement
         "0000";                      // 32
}

// Commitment 43: ANO_RESTO 2023 zeroes the sources it carries; negative; shared procurement.
QString linha43() {
  return QString() + "03" + "01" + "04" + "122" + "0010" + "000" + "02005" +  // 1-7 budget line
         "0" + "33903001000000" +       // 8 blank sub-breakdown -> 000000
         "0000" +                       // 9 FRI 0040 dropped: 2023
         "0000" +                       // 10 agreement dropped: 2023
         "000" + "2023" + "000043" +    // 11
         "10022025" +                   // 12
         "0000000150075" + "-" +        // 13, 14 -1500.75
         "0000000501" +                 // 15
         esp(165) +                     // 16
         "002" +                        // 17
         esp(2) +                       // 18
         "N" +                          // 19 REGISTROPRECO null -> N
         esp(20) +                      // 20
         "00000000000000000003" +       // 21 NUMPRO null -> MASCMOD 3
         "2024" +                       // 22 CADLIC.ANOMOD null -> CADLICITACAO.ANOMOD
         hist("LINHA UM LINHA DOIS") +  // 23 tab became a space
         "PCE" +                        // 24
         "08" +                         // 25 PCE: 08 whatever the basis says
         "X" +                          // 26
         "S" + "12345678000190" +       // 27, 28 shared procurement's CNPJ
         "0000" +                       // 29 FONRO dropped: 2023
         "1500" + "1002" + "0000";      // 30-32
}

// Commitment 44: an amount of 99,999,999,999.99 fills the 13 digits of cents.
QString linha44() {
  return QString() + "03" + "01" + "04" + "122" + "0010" + "000" + "02005" +  // 1-7
         "0" + "33903002000000" +                                             // 8 breakdown 02
         "0000" + "0000" +                                                    // 9, 10
         "000" + "2025" + "000044" +                                          // 11
         "31032025" +                        // 12 the period's last day is in
         "9999999999999" + "+" +             // 13, 14 the widest amount that fits
         "0000000501" +                      // 15
         esp(165) + "000" + esp(2) +         // 16-18
         "N" +                               // 19
         esp(20) +                           // 20
         "00000000000000092025" +            // 21 0009/2025
         "2025" +                            // 22
         hist("MANUTENCAO DE VEICULOS") +    // 23 accents folded
         "CPC" +                             // 24 modality number 5
         "00" +                              // 25 basis text not in the list
         "X" +                               // 26
         "N" + zer(14) +                     // 27, 28
         "0000" + "1500" + "1002" + "0000";  // 29-32
}

// Commitment 5 of entity 2 (group mode): personnel expense.
QString linha5(const QString& numero) {
  return QString() + "01" + "01" + "01" + "031" + "0001" + "000" + "02001" +  // 1-7
         "0" + "31901100000000" +                                             // 8
         "0000" + "0000" +                                                    // 9, 10
         numero +                                                             // 11
         "05032025" +                                                         // 12
         "0000000010000" + "+" +                                              // 13, 14
         "0000000502" +                                                       // 15
         esp(165) + "000" + esp(2) + "N" + esp(20) + zer(20) + "0000" +       // 16-22
         hist("SUBSIDIO DOS VEREADORES") +                                    // 23
         "NSA" +                                                              // 24 no procurement
         "00" +                                                               // 25
         "F" +                               // 26 3190 not 31900415/319013/319094
         "X" + zer(14) +                     // 27, 28
         "0000" + "1500" + "0000" + "0000";  // 29-32
}

}  // namespace

TEST_F(EmpenhoTeste, UmaLinhaPorEmpenhoDaEntidadeAteOFimDoPeriodo) {
  const QStringList linhas = gerarEmpenho();
  ASSERT_EQ(linhas.size(), 5);
  EXPECT_EQ(linhas[0], linha7());
  EXPECT_EQ(linhas[1], linha42("15012025", "0000000123450", "+"));
  EXPECT_EQ(linhas[2], linha42("20032025", "0000000023450", "-"));
  EXPECT_EQ(linhas[3], linha43());
  EXPECT_EQ(linhas[4], linha44());
  EXPECT_FALSE(erros.comErros());
}

TEST_F(EmpenhoTeste, ModoGrupoIncluiAsDuasEntidades) {
  modoGrupo();
  const QStringList linhas = gerarEmpenho();
  ASSERT_EQ(linhas.size(), 6);
  EXPECT_EQ(linhas[0], linha5("000"
                              "2025"
                              "000005"));
  EXPECT_EQ(linhas[1], linha7());
  EXPECT_EQ(linhas[5], linha44());
}

TEST_F(EmpenhoTeste, MunicipioQueNumeraPorEntidade) {
  parametros.municipio = QStringLiteral("ANTONIO PRADO");
  modoGrupo();
  const QStringList linhas = gerarEmpenho();
  ASSERT_EQ(linhas.size(), 6);
  // "000" + year + entity code + N(5) of the number.
  EXPECT_EQ(linhas[0], linha5("000"
                              "2025"
                              "2"
                              "00005"));
  EXPECT_EQ(linhas[1].mid(44, 13), QStringLiteral("000"
                                                  "2022"
                                                  "1"
                                                  "00007"));
  EXPECT_EQ(linhas[2].mid(44, 13), QStringLiteral("000"
                                                  "2025"
                                                  "1"
                                                  "00042"));
}

// A two-digit entity code takes the place of one of the leading zeros: the number stays
// 13 characters and the line its length (checked by gerar), the number of entity 1 as
// before.
TEST_F(EmpenhoTeste, EntidadeDeDoisDigitosNoMunicipioQueNumeraPorEntidade) {
  parametros.municipio = QStringLiteral("ANTONIO PRADO");
  banco().executar(
      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (12, 'AUTARQUIA DOZE', 5)"));
  banco().executar(QStringLiteral("UPDATE DESDIS SET EMPRESA = 12 WHERE EMPRESA = 2"));
  ctx.TipoEntidade = QStringLiteral("G");
  ctx.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=12)");
  const QStringList linhas = gerarEmpenho();
  ASSERT_EQ(linhas.size(), 6);
  EXPECT_EQ(linhas[0], linha5("00"
                              "2025"
                              "12"
                              "00005"));
  EXPECT_EQ(linhas[2].mid(44, 13), QStringLiteral("000"
                                                  "2025"
                                                  "1"
                                                  "00042"));
}

TEST_F(EmpenhoTeste, SantaClaraDoSulPoeOZeroDepoisDaRubrica) {
  parametros.municipio = QStringLiteral("SANTA CLARA DO SUL");
  const QStringList linhas = gerarEmpenho();
  ASSERT_EQ(linhas.size(), 5);
  const QString esperada = linha42("15012025", "0000000123450", "+");
  EXPECT_EQ(linhas[1].mid(21, 15), QStringLiteral("33903001000000"
                                                  "0"));
  // Everything else as elsewhere.
  EXPECT_EQ(linhas[1].left(21) + linhas[1].mid(36), esperada.left(21) + esperada.mid(36));
}

TEST_F(EmpenhoTeste, SemRegistroGravaCabecalhoEFinalizador) {
  ctx.definirPeriodo(2025, 1);
  ctx.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '9') ");
  ExecucaoPAD ex{ctx, conexao(), parametros, erros};
  EMPENHO(ex);
  QFile f(ctx.arquivo(QStringLiteral("EMPENHO")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.size(), 118 + 2 + 21);
  EXPECT_TRUE(bytes.endsWith("\r\nFINALIZADOR0000000000"));
}

TEST_F(EmpenhoTeste, OsTresEscritoresEstaoNaListaDeArquivos) {
  const auto lista = arquivosPAD();
  EXPECT_EQ(lista[0].escritor, &EMPENHO);
  EXPECT_EQ(lista[1].escritor, &LIQUIDAC);
  EXPECT_EQ(lista[2].escritor, &PAGAMENT);
}
