// Revenue of the demo: the code table with its synthetic levels, FUNDEB deductions and
// restitutions, budget lines with forecasts (even or seasonal) and re-estimates, and the
// receipts of every month: bank interest under several sources, a capital transfer
// forecast and received at the end of the year, a month whose annulment outweighs it.
#include "GeradorMovimento.h"

#include <QSet>

namespace mavik::demo::movimento {
namespace {

// Revenue codes of the demo: analytic code, name, entity, source index, ledger account
// (VPA) and whether the FUNDEB deduction (20%) applies; monthly average in reais.
struct Receita {
  // Dotted code of 23 characters, in the shape of kMascaraReceita. The level cuts, the deduction
  // codes and the matches against kSazonais and kRestituidas all depend on this exact spelling.
  const char* codre;
  const char* nome;
  int empresa;
  // Position in kFontes, so it must be one of the F_ constants. Both the budget line and the
  // choice of bank account start from it.
  int fonte;
  const char* vpa;
  bool deducaoFundeb;
  // Whole reais, turned into centavos and multiplied by the scale in receitas(). It is an average
  // even for seasonal codes: 60000 for IPTU makes a year of 720000, which the shares then spread.
  int mediaMensal;
};

// A code may appear in several rows, one for each entity and source. It enters the code table
// once, but every row whose entity exists gets its own budget line, numbered in row order.
const Receita kReceitas[] = {
    {"1112.50.0.1.00.00.00.00", "IPTU - PRINCIPAL", 1, F_LIVRE, "4112101000000", false, 60000},
    {"1112.53.0.1.00.00.00.00", "ITBI - PRINCIPAL", 1, F_LIVRE, "4112201000000", false, 25000},
    {"1114.51.1.1.00.00.00.00", "ISSQN - PRINCIPAL", 1, F_LIVRE, "4113101000000", false, 80000},
    {"1121.01.0.1.00.00.00.00", "TAXA DE FISCALIZAÇÃO DE FUNCIONAMENTO - PRINCIPAL", 1, F_LIVRE,
     "4121101000000", false, 8000},
    {"1711.51.1.1.00.00.00.00", "COTA-PARTE DO FPM - COTA MENSAL - PRINCIPAL", 1, F_LIVRE, "4521101000000",
     true, 900000},
    {"1711.52.0.1.00.00.00.00", "COTA-PARTE DO ITR - PRINCIPAL", 1, F_LIVRE, "4521101000000", true, 15000},
    {"1713.50.0.1.00.00.00.00", "TRANSFERÊNCIAS DO SUS - ATENÇÃO PRIMÁRIA - PRINCIPAL", 1, F_SUS,
     "4521101000000", false, 120000},
    {"1721.50.0.1.00.00.00.00", "COTA-PARTE DO ICMS - PRINCIPAL", 1, F_LIVRE, "4521201000000", true, 700000},
    {"1721.51.0.1.00.00.00.00", "COTA-PARTE DO IPVA - PRINCIPAL", 1, F_LIVRE, "4521201000000", true, 90000},
    {"1751.50.0.1.00.00.00.00", "TRANSFERÊNCIAS DO FUNDEB - PRINCIPAL", 1, F_FUNDEB, "4521301000000", false,
     450000},
    {"1321.00.1.1.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - PRINCIPAL", 1, F_LIVRE, "4451101000000",
     false, 12000},
    {"1215.02.1.1.00.00.00.00", "CONTRIBUIÇÃO DO SERVIDOR AO RPPS - PRINCIPAL", 3, F_RPPS, "4211101000000",
     false, 140000},
    {"1321.00.1.1.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - PRINCIPAL", 3, F_RPPS, "4451101000000",
     false, 60000},
    {"1632.00.1.1.00.00.00.00", "SERVIÇOS DE ÁGUA E ESGOTO - PRINCIPAL", 4, F_AUTARQUIA, "4331101000000",
     false, 210000},
    // Interest of the health and FUNDEB accounts: the same code under other sources.
    {"1321.00.1.1.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - PRINCIPAL", 1, F_SUS, "4451101000000",
     false, 4000},
    {"1321.00.1.1.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - PRINCIPAL", 1, F_FUNDEB,
     "4451101000000", false, 3000},
    {"2411.51.0.1.00.00.00.00", "TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO PARA INVESTIMENTOS - PRINCIPAL", 1,
     F_CONVENIO, "4521101000000", false, 50000},
};

// Monthly shares (per cent) of the year's forecast of the seasonal codes; the others
// are even. IPTU is paid in a single instalment in February or in instalments after it;
// the capital transfer is agreed for the end of the year.
struct Sazonalidade {
  const char* codre;
  // January first. The shares should add up to 100, since the last non-zero month takes what the
  // others leave, whatever its own number says.
  int pesos[12];
};
const Sazonalidade kSazonais[] = {
    {"1112.50.0.1.00.00.00.00", {0, 35, 20, 15, 10, 5, 5, 5, 5, 0, 0, 0}},
    {"2411.51.0.1.00.00.00.00", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 60}},
};

// Codes with restitutions to taxpayers (deduction "91").
const char* const kRestituidas[] = {"1112.50.0.1.00.00.00.00", "1114.51.1.1.00.00.00.00"};

// ITBI: in July an annulment of a transfer registered twice outweighs the month.
const char* const kCodigoMesNegativo = "1112.53.0.1.00.00.00.00";
// Counted from 1, like the month loop of receitas(), whereas positions in pesos and previsto start
// at 0.
const int kMesNegativo = 7;

// The year's amount split over the months by the code's shares (the last month with a
// share takes the remainder of the rounding), or evenly.
QVector<qint64> repartirNoAno(const QString& codre, qint64 anual) {
  // Null stands for an even split. Deduction codes start with 9 and match no row of kSazonais, so
  // even the restitutions of IPTU are forecast evenly.
  const int* pesos = nullptr;
  for (const Sazonalidade& sz : kSazonais)
    if (codre == QString::fromUtf8(sz.codre)) pesos = sz.pesos;
  QVector<qint64> meses(12, 0);
  qint64 resto = anual;
  // For IPTU this walks back from December to September (index 8); for the capital transfer it
  // stays at 11. Later months have a share of 0 and get 0.
  int ultimo = 11;
  if (pesos)
    while (ultimo > 0 && pesos[ultimo] == 0) --ultimo;
  for (int m = 0; m < 12; ++m) {
    // Integer division truncates towards zero, for negative amounts too, and the remainder absorbs
    // the loss: -1000 split evenly gives eleven months of -83 and a December of -87, so the twelve
    // add up to anual exactly.
    meses[m] = m == ultimo ? resto : (pesos ? anual * pesos[m] / 100 : anual / 12);
    resto -= meses[m];
  }
  return meses;
}

// Names of the synthetic revenue codes by their significant prefix.
const char* const kNomesReceitaSintetica[][2] = {
    {"1", "RECEITAS CORRENTES"},
    {"11", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA"},
    {"111", "IMPOSTOS"},
    {"1112", "IMPOSTOS SOBRE O PATRIMÔNIO"},
    {"111250", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA"},
    {"111253", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS DE BENS IMÓVEIS"},
    {"1114", "IMPOSTOS SOBRE A PRODUÇÃO, CIRCULAÇÃO DE MERCADORIAS E SERVIÇOS"},
    {"111451", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA"},
    {"1114511", "ISSQN - ESPECÍFICA"},
    {"112", "TAXAS"},
    {"1121", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
    {"112101", "TAXA DE FISCALIZAÇÃO DE FUNCIONAMENTO"},
    {"12", "CONTRIBUIÇÕES"},
    {"121", "CONTRIBUIÇÕES SOCIAIS"},
    {"1215", "CONTRIBUIÇÕES PARA REGIMES PRÓPRIOS DE PREVIDÊNCIA"},
    {"121502", "CONTRIBUIÇÃO DO SERVIDOR CIVIL ATIVO"},
    {"1215021", "CONTRIBUIÇÃO DO SERVIDOR AO RPPS"},
    {"13", "RECEITA PATRIMONIAL"},
    {"132", "VALORES MOBILIÁRIOS"},
    {"1321", "JUROS E CORREÇÕES MONETÁRIAS"},
    {"13210", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"132100", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"1321001", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - ESPECÍFICA"},
    {"16", "RECEITA DE SERVIÇOS"},
    {"163", "SERVIÇOS E ATIVIDADES REFERENTES À SAÚDE E SANEAMENTO"},
    {"1632", "SERVIÇOS DE SANEAMENTO"},
    {"16320", "SERVIÇOS DE ÁGUA E ESGOTO"},
    {"163200", "SERVIÇOS DE ÁGUA E ESGOTO"},
    {"1632001", "SERVIÇOS DE ÁGUA E ESGOTO - ESPECÍFICA"},
    {"17", "TRANSFERÊNCIAS CORRENTES"},
    {"171", "TRANSFERÊNCIAS DA UNIÃO E DE SUAS ENTIDADES"},
    {"1711", "TRANSFERÊNCIAS DA UNIÃO - ESPECÍFICAS"},
    {"171151", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"},
    {"1711511", "COTA-PARTE DO FPM - COTA MENSAL"},
    {"171152", "COTA-PARTE DO IMPOSTO TERRITORIAL RURAL"},
    {"1713", "TRANSFERÊNCIAS DO SUS"},
    {"171350", "TRANSFERÊNCIAS DO SUS - ATENÇÃO PRIMÁRIA"},
    {"172", "TRANSFERÊNCIAS DOS ESTADOS E DE SUAS ENTIDADES"},
    {"1721", "TRANSFERÊNCIAS DOS ESTADOS - ESPECÍFICAS"},
    {"172150", "COTA-PARTE DO ICMS"},
    {"172151", "COTA-PARTE DO IPVA"},
    {"175", "TRANSFERÊNCIAS DE OUTRAS INSTITUIÇÕES PÚBLICAS"},
    {"1751", "TRANSFERÊNCIAS DO FUNDEB"},
    {"175150", "TRANSFERÊNCIAS DO FUNDEB - PRINCIPAL"},
    {"2", "RECEITAS DE CAPITAL"},
    {"24", "TRANSFERÊNCIAS DE CAPITAL"},
    {"241", "TRANSFERÊNCIAS DA UNIÃO E DE SUAS ENTIDADES"},
    {"2411", "TRANSFERÊNCIAS DA UNIÃO - ESPECÍFICAS"},
    {"241151", "TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO PARA INVESTIMENTOS"},
};

// Characters each level keeps of the dotted code, dots included: level 4 ends after "1112", level
// 5 after "1112.50", and level 11 takes all 23.
const int kNivelReceita[] = {1, 2, 3, 4, 7, 9, 11, 14, 17, 20, 23};
const QString kMascaraReceita = QStringLiteral("0000.00.0.0.00.00.00.00");

// Keeps the level's prefix and fills the rest from the mask: level 3 of 1112.50.0.1.00.00.00.00 is
// 1110.00.0.0.00.00.00.00. The level must be from 1 to 11. Where the next group is already zero,
// two levels give the same code.
QString ancestralReceita(const QString& codre, int nivel) {
  const int n = kNivelReceita[nivel - 1];
  return codre.left(n) + kMascaraReceita.mid(n);
}

}  // namespace

// Works in two passes. The first writes the code table and the budget lines in one transaction and
// gathers the lines in linhas. The second walks linhas month by month, adding receipts through the
// batch g_ and their ledger entries through lancar. Receipts are sized from the forecasts gathered
// in the first pass, so the budget must be complete before they start.
void Gerador::receitas() {
  g_.concluir();  // the batch's statements belong to its own transaction
  // Code table: every analytic code with its synthetic ancestors, and the deduction codes.
  QMap<QString, QPair<QString, int>> tabela;  // code -> (name, level); TIPO from analytic set
  // Membership decides between TIPO "A" and "S" when the table is written, so a code left out of
  // this set would be stored as synthetic.
  QSet<QString> analiticos;
  QMap<QString, QString> nomesSinteticos;
  auto restituida = [](const QString& codre) {
    for (const char* c : kRestituidas)
      if (codre == QString::fromUtf8(c)) return true;
    return false;
  };
  for (const auto& n : kNomesReceitaSintetica) nomesSinteticos.insert(s(n[0]), s(n[1]));
  // A deduction's own code: its kind ("95" FUNDEB, "91" restitution) and the first 14
  // digits of the revenue code.
  auto deducao = [](const QString& codre, const char* tipo = "95") {
    // The result has 16 digits again and the same mask: 1711.51.1.1.00.00.00.00 gives 95 plus
    // 17115111000000, that is 9517.11.5.1.11.00.00.00. The last two digits of the revenue code
    // drop out, so two codes differing only there would share a deduction code.
    QString digitos = codre;
    digitos.remove(QLatin1Char('.'));
    const QString d = QLatin1String(tipo) + digitos.left(14);
    return d.mid(0, 4) + QLatin1Char('.') + d.mid(4, 2) + QLatin1Char('.') + d.mid(6, 1) + QLatin1Char('.') +
           d.mid(7, 1) + QLatin1Char('.') + d.mid(8, 2) + QLatin1Char('.') + d.mid(10, 2) + QLatin1Char('.') +
           d.mid(12, 2) + QLatin1Char('.') + d.mid(14, 2);
  };
  for (const Receita& rc : kReceitas) {
    const QString codre = s(rc.codre);
    analiticos.insert(codre);
    for (int k = 1; k <= 11; ++k) {
      const QString anc = ancestralReceita(codre, k);
      // Skips ancestors added by an earlier code and repeats caused by zero groups, so a code
      // keeps the shallowest level that produces it: 1112.50.0.0 stays at 5 though level 6 yields
      // it again, and 1112.50.0.1 is stored at 7, not at 8 to 11.
      if (tabela.contains(anc)) continue;
      // The name table is keyed by the digits without dots or trailing zeros:
      // 1321.00.1.0.00.00.00.00 becomes 1321001. Inner zeros stay, and at least one digit is kept.
      QString sig = anc;
      sig.remove(QLatin1Char('.'));
      while (sig.endsWith(QLatin1Char('0')) && sig.size() > 1) sig.chop(1);
      // The analytic code takes its name from kReceitas. An ancestor absent from the name table
      // still gets a row, named after its own code.
      const QString nome =
          anc == codre ? s(rc.nome) : nomesSinteticos.value(sig, QStringLiteral("RECEITAS - ") + anc);
      tabela.insert(anc, {nome, k});
    }
    if (rc.deducaoFundeb) {
      const QString d = deducao(codre);
      analiticos.insert(d);
      // Level 7 is also where the revenue codes of kReceitas land, as their last non-zero digit is
      // in the fourth group.
      tabela.insert(d, {QStringLiteral("DEDUÇÃO PARA O FUNDEB - ") + s(rc.nome).left(140), 7});
    }
    if (restituida(codre)) {
      const QString d = deducao(codre, "91");
      analiticos.insert(d);
      tabela.insert(d, {QStringLiteral("RESTITUIÇÃO - ") + s(rc.nome).left(150), 7});
    }
  }
  // One transaction for the code table and all the budget rows, confirmed together once the last
  // line is written.
  TransacaoFB t(c_);
  for (auto it = tabela.cbegin(); it != tabela.cend(); ++it)
    executar(QStringLiteral(
                 "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, DB) VALUES (?, ?, ?, ?, 'S', 0)"),
             {it.key(), it.value().first,
              analiticos.contains(it.key()) ? QStringLiteral("A") : QStringLiteral("S"), it.value().second});
  // Budget lines, estimate and forecasts; deductions beside their revenue lines.
  int ficha = 5000;
  // What the receipts pass needs to know of a revenue's budget line. Amounts are in centavos.
  struct LinhaReceita {
    int ficha;
    int empresa;
    int fonte;
    QString vpa;
    qint64 mensal;
    // 0 means no FUNDEB deduction, and fichaRestituicao works the same way. The receipts loop
    // tests both as flags, which holds because real numbers start at 5001.
    int fichaDeducao;
    QString codre;
    QVector<qint64> previsto;  // the initial forecast of each month
    int fichaRestituicao = 0;
  };
  QVector<LinhaReceita> linhas;
  // Writes one budget line to RECORC, RECDIS and PREREC under a single number, used as both
  // FICHARECORC and FICHA, and returns it so that the caller can link deductions to it. The amount
  // is in centavos and negative for deductions.
  auto criarLinha = [&](const QString& codre, int empresa, int fonte, qint64 anual, const QString& nome) {
    const int f = ++ficha;
    const Fonte& fo = kFontes[fonte];
    executar(
        QStringLiteral("INSERT INTO RECORC (FICHARECORC, CODRE, EMPRESA, VALOR, DB) VALUES (?, ?, ?, ?, 0)"),
        {f, codre, empresa, dinheiro(anual)});
    executar(
        QStringLiteral("INSERT INTO RECDIS (FICHA, FICHARECORC, CODRE, EMPRESA, ORCADA, TIPO_TCE, FONINDUSO, "
                       "FONTE_STN, COMPFR_STN, VINGRUPO, VINCODIGO, DESCRICAO, DB) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '001', ?, ?, 0)"),
        {f, f, codre, empresa, dinheiro(anual), unidadeTce_.value(empresa), s(fo.foninduso), s(fo.fonteStn),
         s(fo.compfr), s(fo.foninduso), nome.left(170)});
    // The initial forecast is dated 1 January with the flag false. A re-estimate adds an entry of
    // its own with true for the same line and leaves this one as it is.
    previsoes_.push_back({empresa, QDate(ano_, 1, 1), anual, false, f});
    // Bound by position: the number twice, twelve months, then the total, 15 values in all. The
    // months match the total because repartirNoAno gives the rounding remainder to one of them.
    QVariantList prev{f, f};
    for (qint64 mes : repartirNoAno(codre, anual)) prev << dinheiro(mes);
    prev << dinheiro(anual);
    executar(QStringLiteral(
                 "INSERT INTO PREREC (PK_PREREC, FICHARECORC, FICHA, TIPO, JAN, FEV, MAR, ABR, MAI, JUN, "
                 "JUL, AGO, SETE, OUT, NOV, DEZ, TOTAL, DB) VALUES (NULL, ?, ?, 'I', ?, ?, ?, ?, ?, ?, "
                 "?, ?, ?, ?, ?, ?, ?, 0)"),
             prev);
    return f;
  };
  for (const Receita& rc : kReceitas) {
    // Rows of an entity that is not present are dropped only here, so their codes remain in the
    // code table.
    if (!temEntidade(rc.empresa)) continue;
    // The cast comes first so that the whole product is 64-bit: 900000 reais are 90,000,000
    // centavos, which would pass the range of a 32-bit int from scale 24 on.
    const qint64 mensal = static_cast<qint64>(rc.mediaMensal) * 100 * escala_;  // n entries share it
    const qint64 anual = mensal * 12;
    // Initialised by position, so the values must follow the field order of LinhaReceita.
    // criarLinha runs here, which gives the revenue a lower number than its deductions.
    LinhaReceita lr{criarLinha(s(rc.codre), rc.empresa, rc.fonte, anual, s(rc.nome)),
                    rc.empresa,
                    rc.fonte,
                    s(rc.vpa),
                    mensal,
                    0,
                    s(rc.codre),
                    repartirNoAno(s(rc.codre), anual)};
    if (rc.deducaoFundeb) {
      // A fifth of the year, negative: at scale 1 the FPM has 1,080,000,000 centavos and its
      // deduction line -216,000,000. RECORC_DEDUCOES then ties the two lines together with the
      // rate of 20.
      lr.fichaDeducao = criarLinha(deducao(s(rc.codre)), rc.empresa, F_LIVRE, -anual / 5,
                                   QStringLiteral("DEDUÇÃO FUNDEB - ") + s(rc.nome));
      executar(QStringLiteral("INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, FICHA, FICHA_DEDUCAO, CODRE, "
                              "COD_TCE, PERCENTUAL, DB) VALUES (NULL, ?, ?, ?, ?, 20, 0)"),
               {lr.ficha, lr.fichaDeducao, s(rc.codre), QStringLiteral("9") + s(rc.codre)});
    }
    if (restituida(lr.codre)) {
      // One per cent of the year, under the revenue's own source. The link carries no percentage,
      // as the receipts below give money back only now and then.
      lr.fichaRestituicao = criarLinha(deducao(lr.codre, "91"), rc.empresa, rc.fonte, -anual / 100,
                                       QStringLiteral("RESTITUIÇÃO - ") + s(rc.nome));
      executar(QStringLiteral("INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, FICHA, FICHA_DEDUCAO, CODRE, "
                              "COD_TCE, PERCENTUAL, DB) VALUES (NULL, ?, ?, ?, ?, NULL, 0)"),
               {lr.ficha, lr.fichaRestituicao, lr.codre, QStringLiteral("9") + lr.codre});
    }
    // A re-estimate by decree in the second half, now and then; never for a capital
    // revenue, whose forecast is the agreement's own (received at the year's end).
    if (!lr.codre.startsWith(QLatin1Char('2')) && chance(25)) {
      // Half an average month. lr.previsto keeps the initial split, so the receipts do not follow
      // the re-estimate.
      const qint64 delta = mensal / 2;
      const QDate d = diaUtil(ano_, sorteio(180, 300));
      previsoes_.push_back({lr.empresa, d, delta, true, lr.ficha});
      executar(QStringLiteral("INSERT INTO RECALP (PK_RECALP, FICHA, DATA, VALOR, DECRETO, HISTORICO, DB) "
                              "VALUES (NULL, ?, ?, ?, ?, 'Reestimativa da receita', 0)"),
               {lr.ficha, d, dinheiro(delta), QStringLiteral("%1/%2").arg(sorteio(100, 999)).arg(ano_)});
      // A second PREREC row of type 'A' beside the initial 'I'. The whole amount sits in the month
      // of the decree and the other eleven are 0, so the total is again the sum of the months.
      QVariantList alt{lr.ficha, lr.ficha};
      for (int m = 1; m <= 12; ++m) alt << dinheiro(m == d.month() ? delta : 0);
      alt << dinheiro(delta);
      executar(QStringLiteral(
                   "INSERT INTO PREREC (PK_PREREC, FICHARECORC, FICHA, TIPO, JAN, FEV, MAR, ABR, MAI, "
                   "JUN, JUL, AGO, SETE, OUT, NOV, DEZ, TOTAL, DB) VALUES (NULL, ?, ?, 'A', ?, ?, ?, ?, "
                   "?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
               alt);
    }
    // Copied into the list only now, once both deduction numbers are filled in.
    linhas.push_back(lr);
  }
  t.confirmar();
  // An annulment or restitution: the revenue's variation and the bank reversed; an
  // annulment reduces the realised revenue itself, a restitution is a deduction of it,
  // kept apart.
  const auto anularReceita = [this](int empresa, const QDate& d, const QString& chave, const QString& vpa,
                                    const ContaBanco& banco, qint64 centavos, const QString& texto,
                                    bool restituicao = false) {
    const Fonte& fb = kFontes[banco.fonte];
    // The accounts go in the reverse order of a receipt, variation first and bank second, so the
    // bank's source fields move to the last pair of arguments and the pair before it stays empty.
    // Callers pass the amount as a positive number.
    lancar(empresa, d, 5, s(evento::kAnulacaoReceita), chave, vpa, banco.balcoTce, centavos, texto, 0, {}, {},
           s(fb.fonteStn), s(fb.compfr));
    lancar(empresa, d, 5, s(evento::kAnulacaoReceita), chave,
           s(restituicao ? conta::kDeducaoRestituicao : conta::kReceitaRealizada),
           s(conta::kReceitaARealizar), centavos, texto, 0);
  };
  // Receipts: a few entries a month per line, the FUNDEB deduction beside each.
  int nlanc = 0;
  for (const LinhaReceita& lr : linhas) {
    // This local name does not hide the namespace: in conta::kReceitaRealizada the lookup of the
    // name before :: ignores variables.
    const ContaBanco& conta = contaDaFonte(lr.empresa, lr.fonte);
    // The ledger entries carry the source of the bank account found, not lr.fonte.
    const Fonte& f = kFontes[conta.fonte];
    for (int m = 1; m <= 12; ++m) {
      if (lr.previsto[m - 1] <= 0) continue;  // nothing forecast, nothing received
      // The number of entries and the forecast both grow with the scale, so a larger scale gives
      // more receipts of about the same size.
      const int n = sorteio(1, 3) * escala_;
      qint64 totalMes = 0;
      for (int i = 0; i < n; ++i) {
        // Day offset from 1 January, counted from 0. Adding at most 25 asks for the 26th at the
        // latest, a day that even February has.
        const QDate d = diaUtil(ano_, QDate(ano_, m, 1).dayOfYear() - 1 + sorteio(0, 25));
        // An equal share varied between 80 and 120 per cent, plus loose centavos. For 2,500,000 in
        // two entries, a draw of 90 gives 1,250,000 * 90 / 100 = 1,125,000 and up to 99 more.
        // Nothing forces the month to match its forecast.
        const qint64 v = lr.previsto[m - 1] / n * sorteio(80, 120) / 100 + sorteio(0, 99);
        const bool anulacao = chance(1);
        // An annulment takes the place of the receipt and is worth a tenth of it with the sign
        // turned: 1,125,050 becomes -112,505.
        const qint64 assinado = anulacao ? -v / 10 : v;
        // Signed sum of the revenue line alone, without deductions or restitutions. The negative
        // month below is worked out from it.
        totalMes += assinado;
        // One counter numbers receipts, deductions and restitutions alike, so the "REC n" key ties
        // ledger entries to a single row.
        const int lanc = ++nlanc;
        g_.inserir(insReceit_, {lanc, lr.ficha, d, d, dinheiro(assinado),
                                anulacao ? QStringLiteral("S") : QStringLiteral("N"), conta.conta,
                                anulacao ? QStringLiteral("Anulação de receita lançada em duplicidade")
                                         : QStringLiteral("Arrecadação do mês de %1").arg(s(kMeses[m - 1]))});
        ++r_.receitas;
        const QString chave = QStringLiteral("REC %1").arg(lanc);
        if (assinado > 0) {
          // Two entries share the key: this one sets the bank against the revenue's variation, the
          // next records the budget side.
          lancar(lr.empresa, d, 5, s(evento::kReceita), chave, conta.balcoTce, lr.vpa, assinado,
                 QStringLiteral("Arrecadação de receita"), 0, s(f.fonteStn), s(f.compfr));
          lancar(lr.empresa, d, 5, s(evento::kReceita), chave, s(conta::kReceitaARealizar),
                 s(conta::kReceitaRealizada), assinado, QStringLiteral("Arrecadação de receita"), 0);
        } else {
          anularReceita(lr.empresa, d, chave, lr.vpa, conta, -assinado,
                        QStringLiteral("Anulação de receita"));
        }
        // Annulments carry no deduction. A normal receipt of 75,000,000 gets one of 15,000,000 on
        // the same day and account, under its own number.
        if (lr.fichaDeducao && !anulacao) {
          const int ld = ++nlanc;
          g_.inserir(insReceit_, {ld, lr.fichaDeducao, d, d, dinheiro(-v / 5), QStringLiteral("N"),
                                  conta.conta, QStringLiteral("Dedução para formação do FUNDEB")});
          ++r_.receitas;
          const QString chaveDeducao = QStringLiteral("REC %1").arg(ld);
          lancar(lr.empresa, d, 5, s(evento::kDeducaoReceita), chaveDeducao, QStringLiteral("3521301000000"),
                 conta.balcoTce, v / 5, QStringLiteral("Dedução do FUNDEB"), 0, {}, {}, s(f.fonteStn),
                 s(f.compfr));
          // Booked in an account of its own instead of lowering kReceitaRealizada, which keeps the
          // gross receipt.
          lancar(lr.empresa, d, 5, s(evento::kDeducaoReceita), chaveDeducao, s(conta::kDeducaoFundeb),
                 s(conta::kReceitaARealizar), v / 5, QStringLiteral("Dedução do FUNDEB"), 0);
        }
        if (lr.fichaRestituicao && chance(15)) {  // a tax paid twice given back
          const int lr2 = ++nlanc;
          // Five per cent of the entry, with one centavo added so that the amount is not zero even
          // for a tiny v.
          const qint64 devolvido = v / 20 + 1;
          g_.inserir(insReceit_, {lr2, lr.fichaRestituicao, d, d, dinheiro(-devolvido), QStringLiteral("N"),
                                  conta.conta, QStringLiteral("Restituição de tributo pago em duplicidade")});
          ++r_.receitas;
          anularReceita(lr.empresa, d, QStringLiteral("REC %1").arg(lr2), lr.vpa, conta, devolvido,
                        QStringLiteral("Restituição de receita"), true);
        }
      }
      // Placed after the month's entries because it needs their sum. It annuls all of it plus
      // 150,000 centavos per unit of scale: with 2,480,000 received at scale 1, it annuls
      // 2,630,000 and the month ends at -150,000.
      if (lr.codre == QLatin1String(kCodigoMesNegativo) && m == kMesNegativo) {
        // More annulled than received: the month's collection is negative.
        const qint64 v = totalMes + 150000 * escala_;
        // Offset 27 asks for the 28th, beyond the largest offset of 25 drawn for the receipts
        // being annulled.
        const QDate d = diaUtil(ano_, QDate(ano_, m, 1).dayOfYear() - 1 + 27);
        const int lanc = ++nlanc;
        g_.inserir(insReceit_, {lanc, lr.ficha, d, d, dinheiro(-v), QStringLiteral("S"), conta.conta,
                                QStringLiteral("Anulação de ITBI de transmissão registrada em duplicidade")});
        ++r_.receitas;
        anularReceita(lr.empresa, d, QStringLiteral("REC %1").arg(lanc), lr.vpa, conta, v,
                      QStringLiteral("Anulação de receita"));
      }
    }
  }
}

}  // namespace mavik::demo::movimento
