// BAL_VER.TXT and BVER_ENC.TXT against pad_razao.sql. Every expected line is written
// field by field from the fixture rows; the amounts are worked out in the comments.

#include "pad/DespesaTeste.h"
#include "pad/EscritoresRazao.h"
#include "pad/GeracaoPAD.h"
#include "pad/TabelaArquivosPAD.h"

using namespace mavik;
using namespace mavik::teste;

namespace {

class RazaoTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    periodo(12);
    banco().carregarFixture(QStringLiteral("pad_razao.sql"));
  }
  void periodo(int mes) {
    ctx.definirPeriodo(2025, mes);
    fimDoPeriodo = ctx.sDtFim;
    fimDoPeriodo.remove(u'.');
  }
  QStringList gerarBalancete() { return gerar(BAL_VER, QStringLiteral("BAL_VER"), 277); }
  QStringList gerarEncerramento() { return gerar(BVER_ENC, QStringLiteral("BVER_ENC"), 277); }
};

QString amt(qint64 centavos) { return QStringLiteral("%1").arg(centavos, 13, 10, QLatin1Char('0')); }

// The six amounts of a line, in cents.
struct Saldos {
  qint64 aberturaD, aberturaC, debito, credito, fechamentoD, fechamentoC;
};

// A record: the 13-digit code, the unit, the amounts, the title, TIPO, the level (two
// digits), GRUPO, field 15, source and complement.
QString linha(const QString& conta, const QString& unidade, const Saldos& s, const QString& titulo,
              const QString& tipo, const QString& nivel, const QString& grupo, const QString& isf,
              const QString& fonte, const QString& complemento) {
  return zer(7) + conta + unidade +                                    // 1, 2
         amt(s.aberturaD) + amt(s.aberturaC) +                         // 3, 4
         amt(s.debito) + amt(s.credito) +                              // 5, 6
         amt(s.fechamentoD) + amt(s.fechamentoC) +                     // 7, 8
         titulo + esp(148 - titulo.size()) +                           // 9
         tipo + nivel + esp(1) + (tipo == u"A" ? "S" : "N") + grupo +  // 10-14
         isf + zer(4) + zer(4) + fonte + complemento + zer(4);         // 15-20
}
QString sintetica(const QString& conta, const QString& nivel, const QString& grupo, const QString& titulo,
                  const Saldos& s) {
  return linha(conta, zer(4), s, titulo, QStringLiteral("S"), nivel, grupo, esp(1), zer(4), zer(4));
}

// Entity 1 up to the end of the year. Without the closing entry (BAL_VER):
//   BANCO 1.500: opening 500.00 D (complement null) and 20.00 C (complement "0000") ->
//     480.00 D, debit 100.00 -> closing 580.00 D; BANCO 2.600/1002: credit 30.00 -> 30.00 C
//   IMOVEIS: 100.00 D, debit 50.00, credit 200.00 -> 50.00 C
//   ADIANTAMENTOS: opening 70.00 + 30.00 (dated 5 December) = 100.00 D, credit 10.00
//     -> 90.00 D
//   CREDITO DISPONIVEL: debit 20.00, credit 80.00 -> 60.00 C
//   ATIVO CIRCULANTE = BANCO: 480.00 D, 100.00, 30.00 -> 550.00 D
//   ATIVO NAO CIRCULANTE: openings 240.00 D / 40.00 C -> 200.00 D; debit 50.00, credit
//     210.00 -> 40.00 D
//   ATIVO: openings 740.00 D / 60.00 C -> 680.00 D; 150.00, 240.00 -> 590.00 D
//   CONTROLES: 20.00, 80.00 -> 60.00 C
// With the closing entry of 50.00 D on IMOVEIS (BVER_ENC): IMOVEIS debit 100.00 -> 0;
// ATIVO NAO CIRCULANTE debit 100.00 -> 90.00 D; ATIVO debit 200.00 -> 640.00 D.
QStringList esperadoEntidade1(bool encerramento) {
  const qint64 fech = encerramento ? 5000 : 0;
  return {
      sintetica("1000000000000", "01", "P", "ATIVO", {68000, 0, 15000 + fech, 24000, 59000 + fech, 0}),
      sintetica("2000000000000", "01", "P", "PASSIVO", {0, 0, 0, 0, 0, 0}),
      sintetica("6000000000000", "01", "O", "CONTROLES", {0, 0, 2000, 8000, 0, 6000}),
      sintetica("1100000000000", "02", "P", "ATIVO CIRCULANTE", {48000, 0, 10000, 3000, 55000, 0}),
      sintetica("1200000000000", "02", "P", "ATIVO NAO CIRCULANTE",
                {20000, 0, 5000 + fech, 21000, 4000 + fech, 0}),
      linha("1111101000000", "0101", {48000, 0, 10000, 0, 58000, 0}, "BANCO", "A", "06", "P", "F", "1500",
            "0000"),
      linha("1111101000000", "0101", {0, 0, 0, 3000, 0, 3000}, "BANCO", "A", "06", "P", "F", "2600", "1002"),
      linha("1231000000000", "0101", {10000, 0, 5000 + fech, 20000, 0, 5000 - fech}, "IMOVEIS  SEDE", "A",
            "04", "P", "P", "0000", "0000"),
      linha("1242000000000", "0101", {10000, 0, 0, 1000, 9000, 0}, "ADIANTAMENTOS", "A", "04", "P", " ",
            "0000", "0000"),
      linha("6221301000000", "0101", {0, 0, 2000, 8000, 0, 6000}, "CREDITO DISPONIVEL", "A", "06", "O", "P",
            "1500", "1002"),
  };
}

// The synthetic levels in order, the empty synthetic account written, the zero analytic
// account (CONTA ZERADA) left out, a null complement and "0000" on one line (their
// openings netted), the source kept only by the prefixed or financial accounts, the
// closing entry (IE 31) left out.
TEST_F(RazaoTeste, BalanceteDeDezembro) { EXPECT_EQ(gerarBalancete(), esperadoEntidade1(false)); }

// The same trial balance with the closing entry of 31 December.
TEST_F(RazaoTeste, EncerramentoEntraSoNoBVER_ENC) { EXPECT_EQ(gerarEncerramento(), esperadoEntidade1(true)); }

// November: the opening entry of ADIANTAMENTOS dated 5 December is an opening balance
// and enters the closing balance as well (100.00 D - 10.00 = 90.00 D), so every line
// still foots. Nothing else of the fixture moves in December, so the file is the year's.
TEST_F(RazaoTeste, AberturaDatadaDepoisDoFimEntraNoFechamento) {
  periodo(11);
  const QStringList linhas = gerarBalancete();
  EXPECT_EQ(linhas, esperadoEntidade1(false));
  for (const QString& l : linhas) {
    const auto campo = [&l](int inicio) { return l.mid(inicio - 1, 13).toLongLong(); };
    EXPECT_EQ(campo(25) - campo(38) + campo(51) - campo(64), campo(77) - campo(90))
        << l.left(24).toStdString();
  }
}

// The group: entity 2's 1000.00 D on IMOVEIS is a line of its own unit, after entity 1's
// lines, and enters ATIVO and ATIVO NAO CIRCULANTE.
TEST_F(RazaoTeste, GrupoSomaAsEntidades) {
  modoGrupo();
  QStringList esperado = esperadoEntidade1(false);
  esperado[0] = sintetica("1000000000000", "01", "P", "ATIVO", {68000, 0, 115000, 24000, 159000, 0});
  esperado[4] =
      sintetica("1200000000000", "02", "P", "ATIVO NAO CIRCULANTE", {20000, 0, 105000, 21000, 104000, 0});
  esperado << linha("1231000000000", "0202", {0, 0, 100000, 0, 100000, 0}, "IMOVEIS  SEDE", "A", "04", "P",
                    "P", "0000", "0000");
  EXPECT_EQ(gerarBalancete(), esperado);
}

// Without any posting the synthetic accounts are still written, all zero, and no
// analytic one.
TEST_F(RazaoTeste, SemLancamentosSoSinteticas) {
  banco().executar(QStringLiteral("DELETE FROM CONDIA_TCE"));
  const Saldos zero{0, 0, 0, 0, 0, 0};
  EXPECT_EQ(gerarBalancete(),
            (QStringList{sintetica("1000000000000", "01", "P", "ATIVO", zero),
                         sintetica("2000000000000", "01", "P", "PASSIVO", zero),
                         sintetica("6000000000000", "01", "O", "CONTROLES", zero),
                         sintetica("1100000000000", "02", "P", "ATIVO CIRCULANTE", zero),
                         sintetica("1200000000000", "02", "P", "ATIVO NAO CIRCULANTE", zero)}));
}

// BAL_VER every month, BVER_ENC only in December, each run by its own writer.
TEST(TabelaRazao, EncerramentoSoEmDezembro) {
  const auto item = [](const char* nome) {
    return arquivosPAD()[static_cast<size_t>(indiceArquivoPAD(nome))];
  };
  const ArquivoDaLista balancete = item("BAL_VER"), encerramento = item("BVER_ENC");
  EXPECT_EQ(balancete.escritor, &BAL_VER);
  EXPECT_EQ(encerramento.escritor, &BVER_ENC);
  struct Caso {
    int mes;
    bool balancete, encerramento;
  };
  for (const Caso& c : {Caso{1, true, false}, Caso{11, true, false}, Caso{12, true, true}}) {
    EXPECT_EQ(condicaoAtendida(balancete.condicao, 1, c.mes), c.balancete) << c.mes;
    EXPECT_EQ(condicaoAtendida(encerramento.condicao, 1, c.mes), c.encerramento) << c.mes;
  }
}

}  // namespace
