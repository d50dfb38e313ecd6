// The pieces of the trial-balance record: the level from the code, the source rule and
// the balance sides.

#include "pad/EscritoresRazao.h"

#include <gtest/gtest.h>

using namespace mavik;

namespace {

// The last non-zero digit sets the level. Digits 1 to 5 are one level each, then each pair is one:
// 6-7 is level 6, 8-9 level 7, 10-11 level 8 and 12-13 level 9. So 1111101000000, whose sixth
// digit is zero, is still level 6 through its seventh. A code of zeros gives 1, and a short code
// is read as it stands: 11 gives 2.
TEST(CamposRazao, NivelDaConta) {
  struct Caso {
    const char* codigo;
    int nivel;
  };
  for (const Caso& c :
       {Caso{"1000000000000", 1}, Caso{"1100000000000", 2}, Caso{"1110000000000", 3},
        Caso{"1111000000000", 4}, Caso{"1111100000000", 5}, Caso{"1111110000000", 6},
        Caso{"1111101000000", 6}, Caso{"1111111100000", 7}, Caso{"1111111110000", 7},
        Caso{"1111111000000", 6}, Caso{"1111111111000", 8}, Caso{"1111111111100", 8},
        Caso{"1111111111110", 9}, Caso{"1111111111001", 9}, Caso{"0000000000000", 1}, Caso{"11", 2}})
    EXPECT_EQ(NivelConta(QString::fromLatin1(c.codigo)), c.nivel) << c.codigo;
}

TEST(CamposRazao, FonteDoLancamento) {
  struct Caso {
    const char* conta;
    const char* isf;
    const char* fonte;
    const char* complemento;
    const char* fonteEsperada;
    const char* complementoEsperado;
  };
  // For some accounts the source is kept whatever the indicator, as 6221301 with P shows; for
  // others, as 2188101, F keeps it while P or a blank turns source and complement into 0000. A
  // kept source loses its dot, 1.500 giving 1500, and an empty part becomes 0000.
  const Caso casos[] = {
      {"7211100000000", "P", "1.500", "1002", "1500", "1002"},
      {"8211101000000", "", "1.500", "1002", "1500", "1002"},
      {"1111101000000", "", "1.500", "1002", "1500", "1002"},
      {"1141101000000", "", "1.500", "1002", "1500", "1002"},
      {"6221301000000", "P", "1.500", "1002", "1500", "1002"},
      {"6311000000000", "", "2.600", "", "2600", "0000"},
      {"6317000000000", "", "", "", "0000", "0000"},
      {"2188101000000", "F", "1.500", "1002", "1500", "1002"},  // financial indicator
      {"2188101000000", "P", "1.500", "1002", "0000", "0000"},
      {"2188101000000", "", "1.500", "1002", "0000", "0000"},
      {"6221300000000", "P", "1.500", "1002", "0000", "0000"},  // one digit short of the prefix
      {"1121101000000", "", "1.500", "1002", "0000", "0000"},
      {"1111101000000", "", "1.500", "0000", "1500", "0000"},  // "0000" and null are one complement
  };
  for (const Caso& c : casos) {
    const FonteRazao f = FonteDoLancamento(QString::fromLatin1(c.conta), QString::fromLatin1(c.isf),
                                           QString::fromLatin1(c.fonte), QString::fromLatin1(c.complemento));
    EXPECT_EQ(f.fonte, QString::fromLatin1(c.fonteEsperada)) << c.conta << ' ' << c.isf;
    EXPECT_EQ(f.complemento, QString::fromLatin1(c.complementoEsperado)) << c.conta << ' ' << c.isf;
  }
}

TEST(CamposRazao, LadosDoSaldo) {
  struct Caso {
    qint64 debitos, creditos, saldoD, saldoC;
  };
  for (const Caso& c : {Caso{15000, 20000, 0, 5000}, Caso{20000, 15000, 5000, 0}, Caso{7000, 7000, 0, 0},
                        Caso{0, 0, 0, 0}, Caso{1, 0, 1, 0}}) {
    // The rows are in cents and the raw value counts hundredths of a cent, hence the factor 100.
    // The smaller side is netted off: 150.00 of debit against 200.00 of credit leaves 50.00 on the
    // credit side, and equal sides leave zero on both.
    const SaldoRazao s = LadosDoSaldo(Valor::deBruto(c.debitos * 100), Valor::deBruto(c.creditos * 100));
    EXPECT_EQ(s.debito, Valor::deBruto(c.saldoD * 100)) << c.debitos << ' ' << c.creditos;
    EXPECT_EQ(s.credito, Valor::deBruto(c.saldoC * 100)) << c.debitos << ' ' << c.creditos;
  }
}

}  // namespace
