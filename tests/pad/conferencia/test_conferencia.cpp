// The Conferência over tiny folders of hand-made PAD files: a consistent set where every
// rule passes, and per rule an edit that breaks it with the figures it must report; a
// file missing; broken frames; and the real council's 2018 folder from another
// generator.
#include "app/texto/Windows1252.h"
#include "pad/conferencia/ConferenciaPAD.h"
#include "pad/conferencia/LeituraArquivoPAD.h"
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <limits>
#include <map>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace mavik;
using namespace mavik::conferencia;

namespace {

// ---- Hand-made records. Each builder writes the fields in layout order; the widths
// are the court's, counted by hand.

QString z(int n) { return QString(n, u'0'); }
// The one-letter helpers keep the record builders readable as a run of widths. Summing those
// widths gives the record length, so changing one n shifts the fields after it and breaks the
// positions that the frame tests quote.
QString b(int n) { return QString(n, u' '); }
// The last argument makes leftJustified cut a longer text as well as pad a shorter one, so a text
// field is exactly n characters whatever it is given. The number helpers only pad: an amount with
// more digits than n would widen the record.
QString txt(const QString& s, int n) { return s.leftJustified(n, u' ', true); }
// An amount in cents as `n` digits.
QString cents(qint64 c, int n) { return QString::number(c).rightJustified(n, u'0'); }
// A signed amount: digits, or "-" and one digit fewer.
QString scents(qint64 c, int n) {
  // The sign takes one of the n columns, so the width is the same on both branches. For example,
  // scents(-5000, 13) gives "-" followed by 000000005000, and scents(5000, 13) gives
  // 0000000005000.
  return c < 0 ? u'-' + QString::number(-c).rightJustified(n - 1, u'0') : cents(c, n);
}

// organ 01, unit 02, function 04, sub-function 122, programme 0001, project 02001
const QString kClassificacao = QStringLiteral(
    "010204122"
    "0001"
    "000"
    "02001");

// Builds one EMPENHO record of 741 characters. Counting the pieces gives the positions the tests
// rely on: classification 1-21, rubrica 22-36, number 45-57, date 58-65, amount 66-78, sign 79,
// creditor 80-89, blanks 90-254 and resource source 730-733. Whoever inserts or widens a piece
// must also move the positions expected in the frame cases and in the truncated-records test.
QString empenho(const QString& numero, qint64 c, const QString& credor = QStringLiteral("0000000001"),
                const QString& classificacao = kClassificacao,
                const QString& rubrica = QStringLiteral("033903000000000")) {
  // The sign has a column of its own after the amount, so the digits carry the absolute value. An
  // annulment empenho(kE1, -5000) is written as 0000000005000 followed by "-", and the check
  // subtracts it from what the same number committed.
  return classificacao + rubrica + z(4) + z(4) + numero + QStringLiteral("15012025") +
         cents(c < 0 ? -c : c, 13) + (c < 0 ? u'-' : u'+') + credor + b(165) + z(3) + b(2) +
         QStringLiteral("N") + b(20) + z(20) + z(4) + txt(QStringLiteral("MATERIAL DE EXPEDIENTE"), 400) +
         QStringLiteral("NSA") + z(2) + QStringLiteral("XX") + z(14) + z(4) + QStringLiteral("1500") + z(4) +
         z(4);
}

// The sign column is fixed to "+", so c must not be negative: cents would put a minus among the
// digits. The date is a parameter because one case needs a liquidation dated before the exercise.
// The pieces add up to 709 characters.
QString liquidacao(const QString& numero, qint64 c, const QString& data = QStringLiteral("20012025")) {
  return numero + z(20) + data + cents(c, 13) + u'+' + b(165) + z(30) + txt(QStringLiteral("NOTA 1"), 400) +
         QStringLiteral("N") + z(20) + b(20) + z(4) + QStringLiteral("N") + z(9) + b(3) + QStringLiteral("X");
}

// The payment carries no classification or creditor, just the commitment number. The BAL_DESP
// comparison therefore has to reach the appropriation through the EMPENHO record with that number.
// As in liquidacao, the sign is fixed to "+" and c must not be negative. The pieces add up to 673
// characters.
QString pagamento(const QString& numero, qint64 c) {
  return numero + z(20) + QStringLiteral("25012025") + cents(c, 13) + u'+' + b(120) + b(30) +
         QStringLiteral("213110100").rightJustified(20, u'0') + QStringLiteral("0102") +
         QStringLiteral("111110200").rightJustified(20, u'0') + QStringLiteral("0102") +
         txt(QStringLiteral("PAGAMENTO"), 400) + z(19) + QStringLiteral("1");
}

// The code comes first and must have ten digits, as the creditor column of empenho has, for the
// two to match and for the record to reach 238 characters.
QString credor(const QString& codigo) {
  return codigo + txt(QStringLiteral("PAPELARIA CENTRAL"), 60) + z(14) + z(15) + z(15) + txt(QString(), 50) +
         txt(QStringLiteral("PORTO ALEGRE"), 30) + QStringLiteral("RS") + z(8) + z(15) + z(15) +
         QStringLiteral("01") + QStringLiteral("02");
}

// The registers' records, of the exercise's year unless told.
QString orgao(const QString& o, const QString& ano = QStringLiteral("2025")) {
  // The year is part of the key: the same organ 01 under 2024 and under 2025 makes two different
  // entries. That lets the tests list a code for one year and leave it out for the other.
  return ano + o + txt(QStringLiteral("CAMARA"), 80);
}
// A unit is keyed by year, organ and unit together, and findings print it as "01.02". The width is
// 4 + 2 + 2 + 80 + 2 + 14 = 104.
QString unidade(const QString& o, const QString& u, const QString& ano = QStringLiteral("2025")) {
  return ano + o + u + txt(QStringLiteral("GABINETE"), 80) + QStringLiteral("01") + z(14);
}
// FUNCAO, SUBFUNCAO, PROGRAMA and PROJATIV: year, code, name (and the project's type).
QString cadastro(const QString& codigo, const QString& fim = QString(),
                 const QString& ano = QStringLiteral("2025")) {
  // The record's width follows from the code's length, which is what tells these four registers
  // apart: a 2-digit function gives 4 + 2 + 80 = 86, a 3-digit sub-function 87 and a 4-digit
  // programme 88. A 5-digit project with its two-character type gives 91.
  return ano + codigo + txt(QStringLiteral("ADMINISTRACAO"), 80) + fim;
}
// The code has the same fifteen digits as the rubrica field of empenho. BAL_DESP holds six of
// them: digits 2 to 7 of 033903000000000 are 339030, the element written by balDesp.
QString rubrica(const QString& codigo, const QString& ano = QStringLiteral("2025")) {
  return ano + codigo + txt(QStringLiteral("MATERIAL DE CONSUMO"), 110) + QStringLiteral("A06");
}

// The defaults of zero let a caller give just the execution figures. The order matters for brace
// initialisation: {100000, 100000, 20000} means credits 1000,00, reductions 1000,00 and transfers
// 200,00.
struct Alteracoes {
  qint64 suplementacao = 0, reducao = 0, transferencia = 0;
};

// Builds the one line of an appropriation, with the three stages side by side and the budget
// changes in separate columns. It uses the same classification and source 1500 as empenho, because
// the rule adds up the commitments per classification, element and source before comparing them
// with this line. The width is 264.
QString balDesp(qint64 empenhado, qint64 liquidado, qint64 pago, const Alteracoes& a = {}) {
  return kClassificacao + QStringLiteral("339030") + z(4) + cents(500000, 13) + z(13) +
         cents(a.suplementacao, 13) + z(13) + z(13) + cents(a.reducao, 13) + z(13) + z(13) +
         cents(empenhado, 13) + cents(liquidado, 13) + cents(pago, 13) + z(13) + z(13) + z(13) + z(4) +
         cents(a.transferencia, 13) + z(13) + z(13) + QStringLiteral("1500") + z(4);
}

// A decree line: credit (signed, with alteration kind 0), reduction, or a reallocation
// of kind `alteracao` with its amount.
QString decreto(qint64 credito, qint64 reducao, char alteracao = '0', qint64 valorAlteracao = 0) {
  // The credit is written with scents because a cancellation comes as a negative credit, while the
  // reduction has unsigned digits. The kind sits in one character just before its own amount, so a
  // reallocation of 200,00 is decreto(0, 0, '1', 20000), with credit and reduction both zero. The
  // width is 143.
  return txt(QStringLiteral("1234"), 20) + QStringLiteral("10022025") + txt(QStringLiteral("55"), 20) +
         QStringLiteral("11022025") + scents(credito, 13) + cents(reducao, 13) + QStringLiteral("1") +
         QStringLiteral("1") + QLatin1Char(alteracao) + cents(valorAlteracao, 13) + z(8) + z(13) + z(4) +
         z(4) + QStringLiteral("1500") + z(4) + QStringLiteral("10022025");
}

// The deduction reference `ref` belongs to the key beside the revenue code: "000" is the gross
// revenue, and another value such as "105" is a deduction, whose amount is negative. The budgeted
// columns stay at a fixed 1200,00, whatever was collected. The width is 259.
QString balRec(const QString& codre, const QString& ref, qint64 realizada) {
  return codre + QStringLiteral("0001") + scents(120000, 13) + scents(realizada, 13) + z(4) +
         txt(QStringLiteral("IPTU"), 170) + QStringLiteral("A") + QStringLiteral("08") + ref +
         scents(120000, 13) + z(4) + QStringLiteral("1500") + z(4) + z(4);
}

// Writes the twelve months from a list that may be shorter: months it does not give are zero, so
// {-5000} means January alone. The sum of the months is what the rule compares with the realised
// amount of balRec for the same code and deduction.
QString receita(const QString& codre, const QString& ref, const std::vector<qint64>& meses) {
  QString l = codre + QStringLiteral("0001");
  // The size test comes before the access, so a short list is not read past its end. Entries
  // beyond the twelfth would be ignored, which keeps the record at 275 characters.
  for (int m = 0; m < 12; ++m) l += scents(m < int(meses.size()) ? meses[m] : 0, 13);
  // These six columns are one character narrower than the months, 12 instead of 13. They hold a
  // fixed 200,00 that does not follow the months given, so they must not be used to check a total.
  for (int bim = 0; bim < 6; ++bim) l += scents(20000, 12);
  return l + ref + z(4) + z(4) + QStringLiteral("1500") + z(4) + z(4);
}

// A trial-balance line: the six amounts as debit/credit sides, in cents.
struct Saldo {
  // Previous balance, movement of the period and final balance, each as a debit and a credit side.
  // A line closes when aD - aC + d - c equals fD - fC. For example, {10000, 0, 5000, 3000, 12000,
  // 0} gives 100,00 + 50,00 - 30,00 = 120,00.
  qint64 aD, aC, d, c, fD, fC;
};
// `tipo` is 'S' for a synthetic account, which repeats the sum of others, and 'A' for an analytic
// one. The S/N flag further on follows from it, being 'S' for analytic accounts. `nivel` must be
// two digits, or the record misses its 277 characters. The account of 13 digits is filled with
// zeros on the left to 20, the form in which findings print it.
QString balVer(const QString& conta13, const QString& unidade, char tipo, const char* nivel, const Saldo& s) {
  return conta13.rightJustified(20, u'0') + unidade + cents(s.aD, 13) + cents(s.aC, 13) + cents(s.d, 13) +
         cents(s.c, 13) + cents(s.fD, 13) + cents(s.fC, 13) + txt(QStringLiteral("CONTA"), 148) +
         QLatin1Char(tipo) + QLatin1String(nivel) + b(1) + (tipo == 'A' ? u'S' : u'N') + QStringLiteral("1") +
         QStringLiteral("F") + z(4) + z(4) + z(4) + z(4) + z(4);
}

// One side of a journal entry: `lado` is 'D' or 'C', so a balanced entry needs two records. The
// amount has 17 digits instead of the usual 13, wide enough to hold a number that the money type
// cannot, which a later test uses. The width is 276.
QString diario(const QString& conta13, qint64 c, char lado) {
  return conta13.rightJustified(20, u'0') + QStringLiteral("0001") + z(4) + cents(1, 12) + cents(7, 12) +
         z(13) + QStringLiteral("31012025") + cents(c, 17) + QLatin1Char(lado) + z(12) +
         txt(QStringLiteral("LANCAMENTO"), 150) + QStringLiteral("0") + QStringLiteral("1") +
         QStringLiteral("F") + z(4) + z(4) + z(4) + z(4) + z(4);
}

// `ident` decides the side: 'D' is compared with the debits of the account in BAL_VER and 'R' with
// its credits. The width is 44.
QString rdExtra(const QString& conta13, qint64 c, char ident) {
  return conta13.rightJustified(20, u'0') + QStringLiteral("0001") + cents(c, 13) + QLatin1Char(ident) +
         QStringLiteral("07") + z(4);
}

// Fills just the movement, the third and fourth of six amounts. The balances stay zero, because
// the rule for this file compares debits and credits with the sum of BVMOVANT and not the
// balances.
QString bverAnt(const QString& conta13, qint64 d, qint64 c) {
  return conta13.rightJustified(20, u'0') + QStringLiteral("0001") + z(13) + z(13) + scents(d, 13) +
         scents(c, 13) + z(13) + z(13) + txt(QStringLiteral("CONTA"), 148) + QStringLiteral("A") +
         QStringLiteral("09") + b(1) + QStringLiteral("S") + QStringLiteral("1") + QStringLiteral("F");
}

// The twelve amounts are debit and credit in turn, a pair for each of the six bimesters. With
// {2000, 1000, 3000, 2000} the debits are 20,00 + 30,00 = 50,00 and the credits 10,00 + 20,00 =
// 30,00. Bimesters not given are zero.
QString bvmovant(const QString& conta13, const std::vector<qint64>& bimestres) {
  QString l = conta13.rightJustified(20, u'0') + QStringLiteral("0001");
  for (int i = 0; i < 12; ++i) l += scents(i < int(bimestres.size()) ? bimestres[i] : 0, 13);
  return l;
}

// The hierarchy is in the digits: kCaixa starts with 1 and rolls up into kAtivo, while kDeposito
// starts with 2 and rolls up into kPassivo. An analytic account starting with another digit would
// need a synthetic line of its own for the totals to agree.
const QString kAtivo = QStringLiteral("1000000000000"), kPassivo = QStringLiteral("2000000000000"),
              kCaixa = QStringLiteral("1110000000000"), kDeposito = QStringLiteral("2110000000000");
// Twenty digits, the full width of the revenue code, because balRec and receita write it without
// padding.
const QString kCodre = QStringLiteral("11125001000000000000");
// The thirteen digits hold the year in digits 4 to 7 and the sequence in the last six. The year
// alone separates a commitment of the exercise from one carried over, and different rules then
// apply to it.
const QString kE1 = QStringLiteral("0002025000001");  // of the year
const QString kE2 = QStringLiteral("0002024000007");  // carried over from 2024, in EMPENHO
const QString kE3 = QStringLiteral("0002024000003");  // carried over, not in EMPENHO

// The parts add up to 14 + 8 + 8 + 8 + 80 = 118 characters. The three dates are the start of the
// exercise, the end of the period and a further date equal to it. The header cases look for parts
// of this text by value, so changing the CNPJ, a date or the name means changing them too.
const QString kCabecalho = QStringLiteral("12345678000199") + QStringLiteral("01012025") +
                           QStringLiteral("31122025") + QStringLiteral("31122025") +
                           txt(QStringLiteral("CAMARA MUNICIPAL DE EXEMPLO"), 80);

// The data lines of a folder, by file name token; every rule passes on it.
using Conjunto = std::map<QString, QStringList>;

// Builds the folder from which the tests depart, with figures that tie in across files. Most tests
// change one figure and expect the exact differences, so a new amount here has to be carried to
// the files it is compared with and to the texts the cases expect. It returns a new set at each
// call, and editing it cannot affect another test.
Conjunto conjuntoCoerente() {
  Conjunto c;
  c[QStringLiteral("EMPENHO")] = {empenho(kE1, 10000), empenho(kE2, 4000)};
  c[QStringLiteral("LIQUIDAC")] = {liquidacao(kE1, 6000)};
  // Three situations that must pass: kE1 is paid up to what was liquidated, 60,00. kE2 is paid in
  // full, 40,00, with no liquidation in the folder, and kE3 is paid although EMPENHO does not list
  // it, because its number is of an earlier year.
  c[QStringLiteral("PAGAMENT")] = {pagamento(kE1, 6000), pagamento(kE2, 4000), pagamento(kE3, 1000)};
  c[QStringLiteral("CREDOR")] = {credor(QStringLiteral("0000000001"))};
  // kE2's codes under its year 2024 (imported from last year's registers), then the
  // year's own.
  const QString a24 = QStringLiteral("2024");
  // The 2024 entry stands first in each of the seven registers. The test of the registers that
  // were not imported drops it with removeFirst, so this order must be kept.
  c[QStringLiteral("ORGAO")] = {orgao(QStringLiteral("01"), a24), orgao(QStringLiteral("01"))};
  c[QStringLiteral("UNIORCAM")] = {unidade(QStringLiteral("01"), QStringLiteral("02"), a24),
                                   unidade(QStringLiteral("01"), QStringLiteral("02"))};
  c[QStringLiteral("RUBRICA")] = {rubrica(QStringLiteral("033903000000000"), a24),
                                  rubrica(QStringLiteral("033903000000000"))};
  c[QStringLiteral("FUNCAO")] = {cadastro(QStringLiteral("04"), {}, a24), cadastro(QStringLiteral("04"))};
  c[QStringLiteral("SUBFUNCAO")] = {cadastro(QStringLiteral("122"), {}, a24),
                                    cadastro(QStringLiteral("122"))};
  c[QStringLiteral("PROGRAMA")] = {cadastro(QStringLiteral("0001"), {}, a24),
                                   cadastro(QStringLiteral("0001"))};
  c[QStringLiteral("PROJATIV")] = {cadastro(QStringLiteral("02001"), QStringLiteral("02"), a24),
                                   cadastro(QStringLiteral("02001"), QStringLiteral("02"))};
  // The execution figures cover kE1 alone: 100,00 committed, 60,00 liquidated and 60,00 paid.
  // Adding the 40,00 of kE2, or the payments of kE2 and kE3, would break the comparison, since
  // carried-over commitments do not belong to this year's appropriations.
  c[QStringLiteral("BAL_DESP")] = {balDesp(10000, 6000, 6000, {100000, 100000, 20000})};
  // One decree for each column of the changes in BAL_DESP: 1000,00 of credits, 1000,00 of
  // reductions and 200,00 of transfers. They are compared as totals of the whole file, so these
  // findings name no records.
  c[QStringLiteral("DECRETO")] = {decreto(100000, 0), decreto(0, 100000), decreto(0, 0, '1', 20000)};
  // The gross revenue and its deduction are separate lines with the same code. Note that RECEITA
  // below lists them in the opposite order: the rule has to match them by code and deduction, not
  // by their place in the file.
  c[QStringLiteral("BAL_REC")] = {balRec(kCodre, QStringLiteral("000"), 120000),
                                  balRec(kCodre, QStringLiteral("105"), -5000)};
  c[QStringLiteral("RECEITA")] = {
      receita(kCodre, QStringLiteral("105"), {-5000}),
      receita(kCodre, QStringLiteral("000"),
              {10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000})};
  // Each synthetic line repeats the one analytic account below it. The lines close, for the first
  // as 100,00 + 50,00 - 30,00 = 120,00 and for the second as -100,00 + 30,00 - 50,00 = -120,00.
  // Debits and credits at level 1 are both 80,00. A change to an analytic line has to be repeated
  // in its synthetic line.
  const QStringList balancete = {
      balVer(kAtivo, QStringLiteral("0000"), 'S', "01", {10000, 0, 5000, 3000, 12000, 0}),
      balVer(kPassivo, QStringLiteral("0000"), 'S', "01", {0, 10000, 3000, 5000, 0, 12000}),
      balVer(kCaixa, QStringLiteral("0001"), 'A', "03", {10000, 0, 5000, 3000, 12000, 0}),
      balVer(kDeposito, QStringLiteral("0001"), 'A', "03", {0, 10000, 3000, 5000, 0, 12000})};
  c[QStringLiteral("BAL_VER")] = balancete;
  // BVER_ENC starts as the same list as BAL_VER. They are still separate entries of the map, so a
  // case can break one and leave the other as it was.
  c[QStringLiteral("BVER_ENC")] = balancete;
  // The movement of the two analytic accounts, one record per side. It agrees with the trial
  // balance account by account, and the journal as a whole closes at 80,00 debit and 80,00 credit.
  c[QStringLiteral("TCE_4111")] = {diario(kCaixa, 5000, 'D'), diario(kCaixa, 3000, 'C'),
                                   diario(kDeposito, 3000, 'D'), diario(kDeposito, 5000, 'C')};
  // Matches the movement of kDeposito in BAL_VER: 30,00 of debits through 'D' and 50,00 of credits
  // through 'R'.
  c[QStringLiteral("RD_EXTRA")] = {rdExtra(kDeposito, 3000, 'D'), rdExtra(kDeposito, 5000, 'R')};
  c[QStringLiteral("BVER_ANT")] = {bverAnt(kCaixa, 5000, 3000)};
  // Two bimesters whose sums, 50,00 and 30,00, are the movement that BVER_ANT shows for the same
  // account just above.
  c[QStringLiteral("BVMOVANT")] = {bvmovant(kCaixa, {2000, 1000, 3000, 2000})};
  // The rest of a month's set, without records: only their presence is checked.
  for (const char* vazio :
       {"RECURSO", "CTA_DISP", "CTA_OPER", "CADASTRO", "LEIAME", "BREC_ANT", "REC_ANT", "BRUB_ANT"})
    c[QString::fromLatin1(vazio)] = {};
  return c;
}

// The file as the court wants it: header, records, trailer, CR LF between lines.
QByteArray arquivoPAD(const QString& token, const QStringList& dados) {
  // The layout decides whether the header has the twelve extra zeros, so the token must be one
  // that the layouts know: the pointer is used without a check. This is why tests write a foreign
  // file through gravar and not through here.
  const QString cabecalho =
      layoutsVigentes().layout(token)->larguraCabecalho == 130 ? kCabecalho + z(12) : kCabecalho;
  QStringList linhas = QStringList{cabecalho} + dados;
  // The trailer counts the data lines without header and trailer. Two records give
  // FINALIZADOR0000000002, and an empty file still has a trailer with ten zeros.
  linhas << QStringLiteral("FINALIZADOR") + cents(dados.size(), 10);
  // Joining puts the line end between the lines, which leaves none after the trailer, as the frame
  // rule demands. The conversion to Windows-1252 gives one byte per character, so positions in the
  // text are also byte offsets, which the frame cases use.
  return paraWindows1252(linhas.join(QStringLiteral("\r\n")));
}

// The function returns void because the ASSERT macros need it to. A failed assertion leaves this
// function and marks the test as failed, but the caller goes on. The file is closed, and its
// content written out, when f goes out of scope.
void gravar(const QString& pasta, const QString& nome, const QByteArray& bytes) {
  QFile f(pasta + u'/' + nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Writes the set to a temporary folder, checks it and returns the report. The folder is deleted on
// return, so the report's texts and figures are what a test can rely on afterwards, not the files.
RelatorioConferencia conferir(const Conjunto& c, const std::map<QString, QByteArray>& substituidos = {}) {
  QTemporaryDir dir;
  for (const auto& [token, dados] : c)
    gravar(dir.path(), token + QStringLiteral(".TXT"), arquivoPAD(token, dados));
  // Written after the set, so a file given here replaces the one built from the records. The key
  // is the full file name, such as "EMPENHO.TXT", while the set uses the token without the
  // extension. A name given without ".TXT" would create a second file and leave the good one in
  // place.
  for (const auto& [nome, bytes] : substituidos) gravar(dir.path(), nome, bytes);
  return conferirPasta(dir.path());
}

// Finds a rule by the start of its name and answers the first match, so the start must be long
// enough to be unique: several rules begin with "BAL_VER:". The pointer leads into the report's
// own list, so the report must be kept in a variable while it is used. The result is null when no
// rule matches.
const ResultadoRegra* regra(const RelatorioConferencia& r, const QString& inicio) {
  for (const ResultadoRegra& x : r.regras)
    if (x.nome.startsWith(inicio)) return &x;
  return nullptr;
}

}  // namespace

// Walks the fields of each layout and checks that they cover the record without gap or overlap.
// The widths are written out here instead of being read from the layouts, so that a wrong layout
// cannot confirm itself.
TEST(LayoutsPAD, CamposCobremCadaRegistroSemSobraNemSobreposicao) {
  // Record widths as the court's layouts give them.
  const std::map<QString, int> larguras = {
      {"EMPENHO", 741},  {"LIQUIDAC", 709}, {"PAGAMENT", 673}, {"BAL_REC", 259},  {"RECEITA", 275},
      {"BAL_DESP", 264}, {"DECRETO", 143},  {"BAL_VER", 277},  {"BVER_ENC", 277}, {"TCE_4111", 276},
      {"RD_EXTRA", 44},  {"ORGAO", 86},     {"UNIORCAM", 104}, {"FUNCAO", 86},    {"SUBFUNCAO", 87},
      {"PROGRAMA", 88},  {"PROJATIV", 91},  {"RUBRICA", 132},  {"RECURSO", 244},  {"CREDOR", 238},
      {"CTA_DISP", 76},  {"CADASTRO", 468}, {"BREC_ANT", 242}, {"REC_ANT", 199},  {"BRUB_ANT", 250},
      {"BVER_ANT", 257}, {"BVMOVANT", 180}};
  const RevisaoLayouts& rev = layoutsVigentes();
  for (const auto& [nome, largura] : larguras) {
    SCOPED_TRACE(nome.toStdString());
    const LayoutArquivo* l = rev.layout(nome);
    ASSERT_NE(l, nullptr);
    ASSERT_FALSE(l->larguras.empty());
    EXPECT_EQ(l->larguras.front(), largura);
    // Positions count from 1. After each field, `proximo` is the position where the next must
    // start: in EMPENHO, VALOR ends at 78, so SINAL has to start at 79. A gap or an overlap shows
    // at the field that follows it, and a missing last field shows in the comparison with the
    // width after the loop.
    int proximo = 1;
    QSet<QString> nomes;
    for (const CampoLayout& c : l->campos) {
      EXPECT_EQ(c.inicio, proximo) << c.nome.toStdString();
      // Findings name a field by its name and positions, so a repeated name would make the text
      // ambiguous.
      EXPECT_FALSE(nomes.contains(c.nome)) << c.nome.toStdString();
      nomes.insert(c.nome);
      proximo = c.fim() + 1;
    }
    EXPECT_EQ(proximo - 1, largura);
  }
  // Compares the pointers, not the contents: both names must lead to the same layout object.
  // SUBFUNC is the file name used by the real 2018 folder.
  EXPECT_EQ(rev.layout(QStringLiteral("SUBFUNC")), rev.layout(QStringLiteral("SUBFUNCAO")));
  EXPECT_EQ(rev.layout(QStringLiteral("TCE_4111"))->larguraCabecalho, 130);
  EXPECT_EQ(rev.layout(QStringLiteral("CADASTRO"))->larguraCabecalho, 130);
  EXPECT_EQ(rev.layout(QStringLiteral("EMPENHO"))->larguraCabecalho, 118);
}

// The base of the other tests. If this one fails, the failures of the cases that edit the set say
// little, because their finding may come from the set itself.
TEST(Conferencia, ConjuntoCoerenteAprovaTodasAsRegras) {
  const Conjunto c = conjuntoCoerente();
  // The builders wrote every record at its layout's width.
  for (const auto& [token, dados] : c)
    for (const QString& l : dados)
      EXPECT_EQ(l.size(), layoutsVigentes().layout(token)->larguras.front()) << token.toStdString();
  const RelatorioConferencia r = conferir(c);
  ASSERT_TRUE(r.pastaValida);
  EXPECT_FALSE(r.temAchados()) << r.texto().toStdString();
  // temAchados alone would not be enough: a rule that could not be verified has no findings
  // either, and it would go unnoticed. Each rule must have been applied and approved.
  for (const ResultadoRegra& x : r.regras)
    EXPECT_EQ(x.situacao, SituacaoRegra::Aprovada) << x.nome.toStdString();
  // 28 files framed, the headers, the mandatory files and the 19 cross-file rules.
  EXPECT_EQ(r.regras.size(), 28 + 1 + 1 + 19);
  EXPECT_FALSE(r.faltamCodigosDeAnosAnteriores());
}

// Per rule, one edit of the consistent folder and the finding it must give.
struct CasoRegra {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters and digits, without spaces or accents.
  const char* nome;
  std::function<void(Conjunto&)> editar;
  // Given to `regra`, which takes the first rule with this start. Where a file has several rules,
  // the text must go far enough to separate them, as "BAL_VER: cada linha" does.
  const char* regra;      // the start of the rule's name
  // Compared whole, figures included, and not as a part of the finding. A change in the wording of
  // a rule therefore has to be made here too.
  const char* achado;     // the finding's text
  QStringList registros;  // records the finding names (a subset)
};

class ConferenciaRegra : public ::testing::TestWithParam<CasoRegra> {};

TEST_P(ConferenciaRegra, AchadoComOsValores) {
  const CasoRegra& caso = GetParam();
  Conjunto c = conjuntoCoerente();
  caso.editar(c);
  const RelatorioConferencia r = conferir(c);
  const ResultadoRegra* x = regra(r, QString::fromUtf8(caso.regra));
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->situacao, SituacaoRegra::ComAchados) << r.texto().toStdString();
  const Achado* achado = nullptr;
  // Looks for the expected text among the findings instead of taking the first, because one edit
  // can cause several. Changing a journal debit to 45,00, for instance, gives both the difference
  // from the trial balance and the journal that does not close, and two cases check one each.
  for (const Achado& a : x->achados)
    if (a.descricao == QString::fromUtf8(caso.achado)) achado = &a;
  ASSERT_NE(achado, nullptr) << r.texto().toStdString();
  for (const QString& reg : caso.registros) EXPECT_TRUE(achado->registros.contains(reg)) << reg.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Regras, ConferenciaRegra,
    ::testing::Values(
        CasoRegra{
            "LiquidadoAcimaDoEmpenhado",
            [](Conjunto& c) { c["LIQUIDAC"] << liquidacao(kE1, 5000); },
            "Por empenho",
            "empenho 0002025000001: empenhado 100,00, liquidado 110,00, pago 60,00 (liquidado maior que o "
            "empenhado)",
            {"EMPENHO.TXT linha 2", "LIQUIDAC.TXT linha 2", "LIQUIDAC.TXT linha 3", "PAGAMENT.TXT linha 2"}},
        CasoRegra{
            "AnulacaoBaixaOEmpenhado",
            [](Conjunto& c) { c["EMPENHO"] << empenho(kE1, -5000); },
            "Por empenho",
            "empenho 0002025000001: empenhado 50,00, liquidado 60,00, pago 60,00 (liquidado maior que o "
            "empenhado)",
            {"EMPENHO.TXT linha 4"}},
        CasoRegra{"PagoAcimaDoLiquidado",
                  [](Conjunto& c) { c["PAGAMENT"] << pagamento(kE1, 500); },
                  "Por empenho",
                  "empenho 0002025000001: empenhado 100,00, liquidado 60,00, pago 65,00 (pago maior que o "
                  "liquidado)",
                  {"PAGAMENT.TXT linha 5"}},
        // A commitment carried over from 2024 is paid without a liquidation in the file,
        // but never beyond its amount.
        CasoRegra{"RestoPagoAcimaDoEmpenhado",
                  [](Conjunto& c) { c["PAGAMENT"] << pagamento(kE2, 500); },
                  "Por empenho",
                  "empenho 0002024000007: empenhado 40,00, liquidado 0,00, pago 45,00 (pago maior que o "
                  "empenhado)",
                  {"EMPENHO.TXT linha 3", "PAGAMENT.TXT linha 3", "PAGAMENT.TXT linha 5"}},
        // Liquidated in LIQUIDAC this year, the carried-over commitment was not liquidated
        // when the year began (unprocessed): paid <= liquidated holds for it.
        CasoRegra{"RestoNaoProcessadoPagoAcimaDoLiquidado",
                  [](Conjunto& c) { c["LIQUIDAC"] << liquidacao(kE2, 1000); },
                  "Por empenho",
                  "empenho 0002024000007: empenhado 40,00, liquidado 10,00, pago 40,00 (pago maior que o "
                  "liquidado; resto a pagar não processado, liquidado no LIQUIDAC deste exercício)",
                  {"EMPENHO.TXT linha 3", "LIQUIDAC.TXT linha 3", "PAGAMENT.TXT linha 3"}},
        // A liquidation dated last year belongs to a processed one, sent last year.
        CasoRegra{"LiquidacaoDeRestoDoAnoAnterior",
                  [](Conjunto& c) { c["LIQUIDAC"] << liquidacao(kE2, 4000, QStringLiteral("15122024")); },
                  "Por empenho",
                  "empenho 0002024000007, de exercício anterior: 1 liquidação(ões) datada(s) antes do "
                  "exercício (a primeira em 15/12/2024); a liquidação de um resto a pagar processado foi "
                  "enviada no seu ano e não volta ao LIQUIDAC",
                  {"LIQUIDAC.TXT linha 3"}},
        CasoRegra{"PagamentoDeEmpenhoInexistente",
                  [](Conjunto& c) { c["PAGAMENT"] << pagamento(QStringLiteral("0002025000009"), 500); },
                  "Empenhos de LIQUIDAC",
                  "empenho 0002025000009 de PAGAMENT.TXT não está em EMPENHO.TXT nem é de exercício anterior",
                  {"PAGAMENT.TXT linha 5"}},
        CasoRegra{"CredorAusente",
                  [](Conjunto& c) { c["CREDOR"] = {credor(QStringLiteral("0000000002"))}; },
                  "Credores",
                  "credor 0000000001 de EMPENHO.TXT não está em CREDOR.TXT (2 registro(s))",
                  {"EMPENHO.TXT linha 2", "EMPENHO.TXT linha 3"}},
        CasoRegra{"UnidadeAusente",
                  [](Conjunto& c) { c["UNIORCAM"] = {unidade(QStringLiteral("01"), QStringLiteral("03"))}; },
                  "Órgãos",
                  "unidade 01.02 (ano 2025) de BAL_DESP.TXT não está em UNIORCAM.TXT (1 registro(s))",
                  {"BAL_DESP.TXT linha 2"}},
        CasoRegra{"OrgaoAusente",
                  [](Conjunto& c) { c["ORGAO"] = {orgao(QStringLiteral("02"))}; },
                  "Órgãos",
                  "órgão 01 (ano 2025) de EMPENHO.TXT não está em ORGAO.TXT (1 registro(s))",
                  {"EMPENHO.TXT linha 2"}},
        CasoRegra{"ProgramaAusente",
                  [](Conjunto& c) { c["PROGRAMA"] = {cadastro(QStringLiteral("0002"))}; },
                  "Funções",
                  "programa 0001 (ano 2025) de EMPENHO.TXT não está em PROGRAMA.TXT (1 registro(s))",
                  {"EMPENHO.TXT linha 2"}},
        CasoRegra{"RubricaAusente",
                  [](Conjunto& c) { c["RUBRICA"] = {rubrica(QStringLiteral("031901100000000"))}; },
                  "Rubricas",
                  "rubrica 033903000000000 (ano 2025) de EMPENHO.TXT não está em RUBRICA.TXT (1 registro(s))",
                  {"EMPENHO.TXT linha 2"}},
        // The carried-over commitment's unit listed only under this year, as when last
        // year's registers were never imported.
        CasoRegra{"UnidadeDoRestoSoSobOutroAno",
                  [](Conjunto& c) { c["UNIORCAM"] = {unidade(QStringLiteral("01"), QStringLiteral("02"))}; },
                  "Órgãos",
                  "unidade 01.02 (ano 2024) de EMPENHO.TXT não está em UNIORCAM.TXT (1 registro(s))",
                  {"EMPENHO.TXT linha 3"}},
        // And a code of the year's commitments listed only under last year.
        CasoRegra{
            "FuncaoSoSobOAnoAnterior",
            [](Conjunto& c) { c["FUNCAO"] = {cadastro(QStringLiteral("04"), {}, QStringLiteral("2024"))}; },
            "Funções",
            "função 04 (ano 2025) de EMPENHO.TXT não está em FUNCAO.TXT (1 registro(s))",
            {"EMPENHO.TXT linha 2"}},
        CasoRegra{
            "BalancoDaDespesaSemOPagamento",
            [](Conjunto& c) {
              // Lowers just the amount paid, from 60,00 to 50,00. The other figures repeat those
              // of the consistent set, so the difference lies in one stage.
              c["BAL_DESP"] = {balDesp(10000, 6000, 5000, {100000, 100000, 20000})};
            },
            "BAL_DESP:",
            "dotação 01.02.04.122.0001.02001 elemento 339030 fonte 1500: pago 50,00 no BAL_DESP, 60,00 em "
            "PAGAMENT",
            {"BAL_DESP.TXT linha 2", "PAGAMENT.TXT linha 2"}},
        CasoRegra{
            "EmpenhoForaDoBalanco",
            [](Conjunto& c) {
              // Differs from kClassificacao in the project alone, 02002 instead of 02001. That is
              // enough to make another appropriation, which BAL_DESP does not list, so its side of
              // the comparison is 0,00 instead of the rule being skipped.
              c["EMPENHO"] << empenho(QStringLiteral("0002025000002"), 700, QStringLiteral("0000000001"),
                                      QStringLiteral("010204122"
                                                     "0001"
                                                     "000"
                                                     "02002"));
            },
            "BAL_DESP:",
            "dotação 01.02.04.122.0001.02002 elemento 339030 fonte 1500: empenhado 0,00 no BAL_DESP, 7,00 "
            "em EMPENHO (dotação ausente do BAL_DESP)",
            {"EMPENHO.TXT linha 4"}},
        CasoRegra{
            "MesesDaReceita",
            [](Conjunto& c) {
              c["RECEITA"][1] = receita(
                  kCodre, QStringLiteral("000"),
                  {10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 9000});
            },
            "RECEITA:",
            "receita 11125001000000000000 dedução 000: realizada 1200,00 no BAL_REC, 1190,00 na soma dos "
            "meses de RECEITA",
            {"BAL_REC.TXT linha 2", "RECEITA.TXT linha 3"}},
        CasoRegra{"DeducaoDaReceita",
                  [](Conjunto& c) { c["RECEITA"][0] = receita(kCodre, QStringLiteral("105"), {-4000}); },
                  "RECEITA:",
                  "receita 11125001000000000000 dedução 105: realizada -50,00 no BAL_REC, -40,00 na soma dos "
                  "meses de RECEITA",
                  {"BAL_REC.TXT linha 3", "RECEITA.TXT linha 2"}},
        CasoRegra{
            "LinhaDoBalanceteNaoFecha",
            [](Conjunto& c) {
              // Changes the final balance to 121,00 while the movement still leads to 100,00 +
              // 50,00 - 30,00 = 120,00.
              c["BAL_VER"][0] =
                  balVer(kAtivo, QStringLiteral("0000"), 'S', "01", {10000, 0, 5000, 3000, 12100, 0});
            },
            "BAL_VER: cada linha",
            "conta 00000001000000000000 unidade 0000: saldo anterior 100,00, débitos 50,00, créditos 30,00, "
            "saldo atual 121,00 (saldos como débito menos crédito); esperado saldo atual 120,00",
            {"BAL_VER.TXT linha 2"}},
        CasoRegra{
            "SinteticaDiferenteDasAnaliticas",
            [](Conjunto& c) {
              // Debits and credits both rise by 10,00, so the line still closes: 100,00 + 60,00 -
              // 40,00 = 120,00. The rule on single lines cannot see this; the difference appears
              // when the synthetic account is compared with the sum of its analytic ones.
              c["BVER_ENC"][2] =
                  balVer(kCaixa, QStringLiteral("0001"), 'A', "03", {10000, 0, 6000, 4000, 12000, 0});
            },
            "BVER_ENC: cada conta sintética",
            "conta sintética 00000001000000000000 (nível 1): saldo anterior 100,00, débitos 50,00, créditos "
            "30,00, saldo atual 120,00 (saldos como débito menos crédito); soma das analíticas: saldo "
            "anterior 100,00, débitos 60,00, créditos 40,00, saldo atual 120,00 (saldos como débito menos "
            "crédito)",
            {"BVER_ENC.TXT linha 2", "BVER_ENC.TXT linha 4"}},
        CasoRegra{"NivelUmNaoFecha",
                  [](Conjunto& c) {
                    // The line closes by itself, -100,00 + 40,00 - 50,00 = -110,00, so the fault
                    // lies in the totals of level 1: debits of 50,00 + 40,00 = 90,00 against
                    // credits of 30,00 + 50,00 = 80,00.
                    c["BAL_VER"][1] =
                        balVer(kPassivo, QStringLiteral("0000"), 'S', "01", {0, 10000, 4000, 5000, 0, 11000});
                  },
                  "BAL_VER: débitos iguais",
                  "débitos 90,00, créditos 80,00 nas contas de nível 1 (diferença 10,00)",
                  {"BAL_VER.TXT linha 2", "BAL_VER.TXT linha 3"}},
        CasoRegra{
            "DiarioContraOBalancete",
            [](Conjunto& c) { c["TCE_4111"][0] = diario(kCaixa, 4500, 'D'); },
            "TCE_4111",
            "conta 00000001110000000000 unidade 0001: débitos 45,00 e créditos 30,00 no TCE_4111; débitos "
            "50,00 e créditos 30,00 no BVER_ENC",
            {"BVER_ENC.TXT linha 4", "TCE_4111.TXT linha 2"}},
        CasoRegra{"DiarioNaoFecha",
                  [](Conjunto& c) { c["TCE_4111"][0] = diario(kCaixa, 4500, 'D'); },
                  "TCE_4111",
                  "o diário não fecha: débitos 75,00, créditos 80,00",
                  {}},
        CasoRegra{"ExtraOrcamentariaContraOBalancete",
                  [](Conjunto& c) { c["RD_EXTRA"][1] = rdExtra(kDeposito, 5500, 'R'); },
                  "RD_EXTRA",
                  "conta 00000002110000000000 unidade 0001: créditos 55,00 no RD_EXTRA, 50,00 no BAL_VER",
                  {"RD_EXTRA.TXT linha 3", "BAL_VER.TXT linha 5"}},
        CasoRegra{
            "DecretoContraOBalancoDaDespesa",
            [](Conjunto& c) { c["DECRETO"][0] = decreto(90000, 0); },
            "DECRETO",
            "créditos adicionais (suplementares, especiais e extraordinários, líquidos dos cancelamentos): "
            "900,00 no DECRETO, 1000,00 no BAL_DESP",
            {}},
        CasoRegra{
            "CancelamentoNoDecreto",
            [](Conjunto& c) { c["DECRETO"] << decreto(-10000, 0); },
            "DECRETO",
            "créditos adicionais (suplementares, especiais e extraordinários, líquidos dos cancelamentos): "
            "900,00 no DECRETO, 1000,00 no BAL_DESP",
            {}},
        CasoRegra{"TransferenciaNoDecreto",
                  [](Conjunto& c) { c["DECRETO"][2] = decreto(0, 0, '1', 25000); },
                  "DECRETO",
                  "transferências: 250,00 no DECRETO, 200,00 no BAL_DESP",
                  {}},
        CasoRegra{
            "MovimentoAnterior",
            [](Conjunto& c) {
              // The third amount is the debit of the second bimester, so the debits become 20,00 +
              // 31,00 = 51,00 and the credits stay at 30,00.
              c["BVMOVANT"][0] = bvmovant(kCaixa, {2000, 1000, 3100, 2000});
            },
            "BVMOVANT",
            "conta 00000001110000000000 unidade 0001: débitos 51,00 e créditos 30,00 na soma dos bimestres "
            "do BVMOVANT; débitos 50,00 e créditos 30,00 no BVER_ANT",
            {"BVMOVANT.TXT linha 2", "BVER_ANT.TXT linha 2"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A missing file must not show up as false differences in the rules that read it. The absence is
// reported once, by the rule of mandatory files, and the rules that depend on the file say that
// they were not verified, except the journal rule, which has another trial balance to fall back
// on.
TEST(Conferencia, ArquivoAusenteDeixaARegraNaoVerificada) {
  Conjunto c = conjuntoCoerente();
  c.erase(QStringLiteral("RUBRICA"));
  c.erase(QStringLiteral("BVER_ENC"));
  const RelatorioConferencia r = conferir(c);
  // The set is not whole: that is the one finding.
  const ResultadoRegra* obrigatorios = regra(r, QStringLiteral("Arquivos obrigatórios"));
  ASSERT_NE(obrigatorios, nullptr);
  ASSERT_EQ(obrigatorios->achados.size(), 1) << r.texto().toStdString();
  EXPECT_EQ(obrigatorios->achados[0].descricao,
            QStringLiteral("2 arquivo(s) ausente(s): RUBRICA.TXT, BVER_ENC.TXT"));
  // The rule that holds the finding is left out by its address, which works because `regra`
  // answers a pointer into this same list. The loop accepts both approved and unverified rules;
  // the checks below tell which is which.
  for (const ResultadoRegra& x : r.regras)
    if (&x != obrigatorios) {
      EXPECT_NE(x.situacao, SituacaoRegra::ComAchados) << x.nome.toStdString();
    }
  const ResultadoRegra* rubricas = regra(r, QStringLiteral("Rubricas"));
  ASSERT_NE(rubricas, nullptr);
  EXPECT_EQ(rubricas->situacao, SituacaoRegra::NaoVerificada);
  EXPECT_EQ(rubricas->observacao, QStringLiteral("não verificado: ausente(s) RUBRICA.TXT"));
  // Without the closing trial balance the journal is compared with BAL_VER.
  const ResultadoRegra* diario = regra(r, QStringLiteral("TCE_4111 contra o movimento do BAL_VER"));
  ASSERT_NE(diario, nullptr);
  EXPECT_EQ(diario->situacao, SituacaoRegra::Aprovada);
  const ResultadoRegra* encerramento = regra(r, QStringLiteral("BVER_ENC: cada linha"));
  ASSERT_NE(encerramento, nullptr);
  EXPECT_EQ(encerramento->situacao, SituacaoRegra::NaoVerificada);
  EXPECT_TRUE(r.texto().contains(QStringLiteral("[NÃO VERIFICADO] Rubricas de EMPENHO em RUBRICA")));
}

// Two ways for a folder to be refused: it exists but holds no file with a known name, or it does
// not exist. In the first case the reason is checked as well. A .TXT extension alone does not make
// a PAD file.
TEST(Conferencia, PastaSemArquivosDoPADNaoEhConferida) {
  QTemporaryDir vazia;
  gravar(vazia.path(), QStringLiteral("NOTAS.TXT"), "x");
  const RelatorioConferencia r = conferirPasta(vazia.path());
  EXPECT_FALSE(r.pastaValida);
  EXPECT_EQ(r.motivo, QStringLiteral("Nenhum arquivo do PAD (.TXT de leiaute conhecido) na pasta."));
  EXPECT_FALSE(conferirPasta(vazia.filePath(QStringLiteral("nao-existe"))).pastaValida);
}

// Last year's registers never imported: every register lists this year's codes only, so
// each code of the commitment carried over from 2024 is named under its year, and the
// rules say how to import them.
TEST(Conferencia, CodigosDoRestoSemOsCadastrosDoAnoAnterior) {
  Conjunto c = conjuntoCoerente();
  // Depends on conjuntoCoerente putting the 2024 entry first. The entries of 2025 stay, so kE1
  // still finds its codes and just kE2 is left without them.
  for (const char* cadastro : {"ORGAO", "UNIORCAM", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV", "RUBRICA"})
    c[QString::fromLatin1(cadastro)].removeFirst();  // the 2024 line
  const RelatorioConferencia r = conferir(c);
  EXPECT_TRUE(r.faltamCodigosDeAnosAnteriores());
  QStringList achados;
  // The three rules together cover the seven registers. Their findings are gathered in one list,
  // so its order is that of the rules and, inside each rule, that of its registers.
  for (const char* nome : {"Órgãos", "Funções", "Rubricas"}) {
    const ResultadoRegra* x = regra(r, QString::fromUtf8(nome));
    ASSERT_NE(x, nullptr) << nome;
    EXPECT_TRUE(x->faltamAnosAnteriores) << nome;
    EXPECT_TRUE(x->observacao.startsWith(QStringLiteral(
        "faltam códigos de empenhos de exercícios anteriores: importe os arquivos auxiliares transmitidos em "
        "dezembro do ano anterior (tela do PAD: F7, \"Arquivos Auxiliares\"; linha de comando: auxiliares) e "
        "gere de novo os cadastros; ")))
        << x->observacao.toStdString();
    for (const Achado& a : x->achados) {
      achados << a.descricao;
      EXPECT_EQ(a.registros, QStringList{QStringLiteral("EMPENHO.TXT linha 3")}) << a.descricao.toStdString();
    }
  }
  // The common end of the seven messages. The %1 is left open and filled with the register's file
  // name for each one.
  const QString fim = QStringLiteral(" (ano 2024) de EMPENHO.TXT não está em %1.TXT (1 registro(s))");
  EXPECT_EQ(achados,
            (QStringList{QStringLiteral("órgão 01") + fim.arg(QStringLiteral("ORGAO")),
                         QStringLiteral("unidade 01.02") + fim.arg(QStringLiteral("UNIORCAM")),
                         QStringLiteral("função 04") + fim.arg(QStringLiteral("FUNCAO")),
                         QStringLiteral("subfunção 122") + fim.arg(QStringLiteral("SUBFUNCAO")),
                         QStringLiteral("programa 0001") + fim.arg(QStringLiteral("PROGRAMA")),
                         QStringLiteral("projeto/atividade 02001") + fim.arg(QStringLiteral("PROJATIV")),
                         QStringLiteral("rubrica 033903000000000") + fim.arg(QStringLiteral("RUBRICA"))}));
}

// The files a month's set must hold: a folder holding a few of them is no set to send.
TEST(Conferencia, ArquivosObrigatoriosDoPeriodo) {
  struct Caso {
    const char* nome;
    std::function<void(Conjunto&)> editar;
    // Both empty means that the headers stay as they are. The replacement runs over the whole
    // file, so the text to replace must be long enough not to occur inside a record.
    QByteArray de, para;  // replaced in every header
    QStringList achados;  // none: the rule passes
    const char* observacao;
  };
  // Builds an edit that keeps just the files named. The list is captured by value because the
  // function returned is called later, after the argument is gone.
  const auto manter = [](const QStringList& nomes) {
    return [nomes](Conjunto& c) {
      // Erasing invalidates the iterator, so the loop goes on from the one that erase returns. It
      // advances by itself only when the entry stays.
      for (auto it = c.begin(); it != c.end();) it = nomes.contains(it->first) ? std::next(it) : c.erase(it);
    };
  };
  // The number required follows from the set and the period. The whole December set has 29 files.
  // Without the five revenue and account files together it is taken for a council's, which leaves
  // 24, so a folder with ORGAO alone lacks 23. With just CTA_OPER missing, the set still counts as
  // 29 and the file is reported. In June the closing trial balance is not asked for, which leaves
  // 28.
  const Caso casos[] = {
      {"só ORGAO",
       manter({QStringLiteral("ORGAO")}),
       {},
       {},
       {"23 arquivo(s) ausente(s): EMPENHO.TXT, LIQUIDAC.TXT, PAGAMENT.TXT, BAL_DESP.TXT, BAL_VER.TXT, "
        "RD_EXTRA.TXT, DECRETO.TXT, UNIORCAM.TXT, FUNCAO.TXT, SUBFUNCAO.TXT, PROGRAMA.TXT, PROJATIV.TXT, "
        "RUBRICA.TXT, RECURSO.TXT, CREDOR.TXT, CTA_DISP.TXT, BRUB_ANT.TXT, BVER_ANT.TXT, BVMOVANT.TXT, "
        "TCE_4111.TXT, CADASTRO.TXT, LEIAME.TXT, BVER_ENC.TXT"},
       "24 arquivo(s) exigido(s) para o período que termina em 31/12/2025; sem BAL_REC, RECEITA, CTA_OPER, "
       "BREC_ANT e REC_ANT, tomado como conjunto de entidade do tipo 2 (Câmara)"},
      {"executivo sem CTA_OPER",
       [](Conjunto& c) { c.erase(QStringLiteral("CTA_OPER")); },
       {},
       {},
       {"1 arquivo(s) ausente(s): CTA_OPER.TXT"},
       "29 arquivo(s) exigido(s) para o período que termina em 31/12/2025"},
      {"câmara",
       [](Conjunto& c) {
         for (const char* n : {"BAL_REC", "RECEITA", "CTA_OPER", "BREC_ANT", "REC_ANT"})
           c.erase(QString::fromLatin1(n));
       },
       {},
       {},
       {},
       "24 arquivo(s) exigido(s) para o período que termina em 31/12/2025; sem BAL_REC, RECEITA, CTA_OPER, "
       "BREC_ANT e REC_ANT, tomado como conjunto de entidade do tipo 2 (Câmara)"},
      {"junho sem BVER_ENC",
       [](Conjunto& c) { c.erase(QStringLiteral("BVER_ENC")); },
       "0101202531122025",
       "0101202530062025",
       {},
       "28 arquivo(s) exigido(s) para o período que termina em 30/06/2025"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Conjunto c = conjuntoCoerente();
    caso.editar(c);
    QTemporaryDir dir;
    // When a case replaces nothing, the byte 0x01 is searched for instead of an empty text. The
    // built files do not contain it, so they come out unchanged. The June case changes the second
    // date of the header and leaves the third in December, so the period in the expected text
    // comes from the second.
    for (const auto& [token, dados] : c)
      gravar(dir.path(), token + QStringLiteral(".TXT"),
             arquivoPAD(token, dados).replace(caso.de.isEmpty() ? QByteArray("\x01") : caso.de, caso.para));
    const RelatorioConferencia r = conferirPasta(dir.path());
    const ResultadoRegra* x = regra(r, QStringLiteral("Arquivos obrigatórios do período"));
    ASSERT_NE(x, nullptr) << r.texto().toStdString();
    QStringList achados;
    for (const Achado& a : x->achados) achados << a.descricao;
    EXPECT_EQ(achados, caso.achados);
    EXPECT_EQ(x->situacao, caso.achados.isEmpty() ? SituacaoRegra::Aprovada : SituacaoRegra::ComAchados);
    EXPECT_EQ(x->observacao, QString::fromUtf8(caso.observacao));
  }
}

#ifdef Q_OS_UNIX
// A name of the set that is a folder, a link to a FIFO or to /dev/zero: said, not read
// (opening the FIFO would wait for a writer for ever, /dev/zero never ends), and the rules
// that need it are not verified.
TEST(Conferencia, NomeQueNaoEArquivoComumNaoELido) {
  QTemporaryDir dir;
  const Conjunto c = conjuntoCoerente();
  // The three names are left free, because the folder and the links created next need them. The
  // other files are written as usual, which keeps the folder valid.
  for (const auto& [token, dados] : c)
    if (token != u"EMPENHO" && token != u"LIQUIDAC" && token != u"BAL_VER")
      gravar(dir.path(), token + QStringLiteral(".TXT"), arquivoPAD(token, dados));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("EMPENHO.TXT")));
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // A link to the FIFO, not the FIFO itself, so the reader has to look at what the link leads to.
  // A check of the directory entry alone would not be enough to avoid the wait.
  ASSERT_TRUE(QFile::link(fifo, dir.filePath(QStringLiteral("LIQUIDAC.TXT"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("BAL_VER.TXT"))));

  const RelatorioConferencia r = conferirPasta(dir.path());
  ASSERT_TRUE(r.pastaValida);
  EXPECT_FALSE(r.arquivosLidos.contains(QStringLiteral("LIQUIDAC.TXT")));
  const ResultadoRegra* x = regra(r, QStringLiteral("Arquivos obrigatórios do período"));
  ASSERT_NE(x, nullptr);
  QStringList achados;
  for (const Achado& a : x->achados) achados << a.descricao;
  const QString naoComum = QStringLiteral(
      " não é um arquivo comum (é uma pasta, um FIFO, um dispositivo ou um atalho para um deles)");
  // The findings come in the order of the set's files, not in the order in which the test created
  // them. Each name is reported as not read and not as absent, which tells the user that something
  // is there under that name.
  EXPECT_EQ(achados, (QStringList{QStringLiteral("EMPENHO.TXT não foi lido: ") +
                                      dir.filePath(QStringLiteral("EMPENHO.TXT")) + naoComum,
                                  QStringLiteral("LIQUIDAC.TXT não foi lido: ") +
                                      dir.filePath(QStringLiteral("LIQUIDAC.TXT")) + naoComum,
                                  QStringLiteral("BAL_VER.TXT não foi lido: ") +
                                      dir.filePath(QStringLiteral("BAL_VER.TXT")) + naoComum}));
  // This rule needs EMPENHO and LIQUIDAC, neither of which could be read. It must say that it was
  // not verified, instead of comparing against empty files and reporting payments without a
  // commitment.
  const ResultadoRegra* estagios = regra(r, QStringLiteral("Por empenho"));
  ASSERT_NE(estagios, nullptr);
  EXPECT_EQ(estagios->situacao, SituacaoRegra::NaoVerificada);
}

// A file cut short by another program while its mapping is read: the lost pages read as
// zeros instead of killing the process with SIGBUS, and the reading says the file
// changed. An untouched file does not.
TEST(LeituraArquivoPAD, ArquivoCortadoDuranteALeitura) {
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("EMPENHO.TXT"));
  QStringList dados;
  // Makes the file about 1,5 MB long, 2000 records of 743 bytes with their line ends. It has to
  // span many memory pages: in a file of one page, cutting it would leave nothing beyond the end
  // to be lost.
  for (int i = 0; i < 2000; ++i) dados << empenho(kE1, 100 + i);
  gravar(dir.path(), QStringLiteral("EMPENHO.TXT"), arquivoPAD(QStringLiteral("EMPENHO"), dados));
  const LeituraArquivoPAD intacto = LeituraArquivoPAD::ler(caminho);
  ASSERT_EQ(intacto.dados.size(), 2000);
  // Asked before the file is cut, to show that the later answer comes from the cut and not from
  // the reading itself.
  EXPECT_FALSE(intacto.alteradoDuranteALeitura());

  // The reading object is still alive and still refers to the file. What remains is the header,
  // the first record and part of the second, so nearly all the records now lie beyond the end.
  ASSERT_TRUE(QFile::resize(caminho, 1000));
  qint64 soma = 0;
  // Goes through the bytes of every record, which is what reaches the lost pages. The sum stays
  // above zero because the start of the file still holds text. The question whether the file
  // changed comes after this loop, since the access to the lost part is what has to be noticed.
  for (qsizetype i = 0; i < intacto.dados.size(); ++i)
    for (const char b : intacto.dados.bytes(i)) soma += static_cast<unsigned char>(b);
  EXPECT_GT(soma, 0);
  EXPECT_TRUE(intacto.alteradoDuranteALeitura());
}
#endif

// A file of one endless line: its header is decoded only to a bound, its width told.
TEST(LeituraArquivoPAD, LinhaSemFimDecodificadaAteOLimite) {
  // Eight mebibytes without a line end, as in a file that is not a PAD file at all. Decoding the
  // whole line would cost memory for a text nobody can use in a message, but the true width is
  // still needed to report the fault.
  const QByteArray linha(8 * 1024 * 1024, 'A');
  const LeituraArquivoPAD l = LeituraArquivoPAD::deBytes(linha);
  EXPECT_EQ(l.cabecalho.size(), LeituraArquivoPAD::kLarguraDecodificada);
  EXPECT_EQ(l.larguraCabecalho, linha.size());
  EXPECT_EQ(l.problemas, QStringList{QStringLiteral("menos de duas linhas")});
  // The same bound must hold for the last line. With a short header in front, the long line
  // becomes the trailer and goes through the other field.
  const LeituraArquivoPAD duas = LeituraArquivoPAD::deBytes("H\r\n" + linha);
  EXPECT_EQ(duas.finalizador.size(), LeituraArquivoPAD::kLarguraDecodificada);
  EXPECT_EQ(duas.larguraFinalizador, linha.size());
}

// Frame faults of one file, EMPENHO with the consistent records, and what the frame
// rule reports.
struct CasoQuadro {
  const char* nome;
  // Receives the bytes of the good file and returns the damaged ones, so a case can change what
  // the record builders cannot produce, such as line ends, the trailer or single bytes.
  std::function<QByteArray(const QByteArray&)> estragar;
  const char* achado;
  // Compared whole, unlike the subset in the rule cases. An empty list says that the finding must
  // name no records, as with faults that concern the file in general.
  QStringList registros;
};

class ConferenciaQuadro : public ::testing::TestWithParam<CasoQuadro> {};

TEST_P(ConferenciaQuadro, EstruturaDoArquivo) {
  const CasoQuadro& caso = GetParam();
  const Conjunto c = conjuntoCoerente();
  const QByteArray bom = arquivoPAD(QStringLiteral("EMPENHO"), c.at(QStringLiteral("EMPENHO")));
  // The damaged EMPENHO replaces the good one, and the other files stay consistent. Other rules
  // may report findings too, since a damaged amount also changes the totals, but the case looks
  // just at the structure of this file.
  const RelatorioConferencia r = conferir(c, {{QStringLiteral("EMPENHO.TXT"), caso.estragar(bom)}});
  const ResultadoRegra* x = regra(r, QStringLiteral("Estrutura de EMPENHO.TXT"));
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->situacao, SituacaoRegra::ComAchados) << r.texto().toStdString();
  const Achado* achado = nullptr;
  for (const Achado& a : x->achados)
    if (a.descricao == QString::fromUtf8(caso.achado)) achado = &a;
  ASSERT_NE(achado, nullptr) << r.texto().toStdString();
  EXPECT_EQ(achado->registros, caso.registros);
}

// Takes the bytes by value because replace changes them in place. It replaces every occurrence, so
// the text searched for decides how many records are hit: the date 15012025 is in both
// commitments, while 0000000010000+ is in the first alone.
QByteArray trocar(QByteArray b, const QByteArray& de, const QByteArray& para) { return b.replace(de, para); }

// Most cases keep the length, so that a single fault is introduced: the "É" in UTF-8 takes two
// bytes and stands in for the two letters of "DE". The cases on width remove or add characters on
// purpose. A record one zero shorter has 740 characters, and a trailer with three blanks has 21 +
// 3 = 24.
INSTANTIATE_TEST_SUITE_P(
    Quadro, ConferenciaQuadro,
    ::testing::Values(
        CasoQuadro{"FimDeLinhaNoFinal",
                   [](const QByteArray& b) { return b + "\r\n"; },
                   "fim de linha depois da última linha",
                   {}},
        CasoQuadro{"LFSemCR",
                   [](const QByteArray& b) { return trocar(b, "\r\n", "\n"); },
                   "LF sem CR na linha 1",
                   {}},
        CasoQuadro{
            "ContagemErrada",
            [](const QByteArray& b) { return trocar(b, "FINALIZADOR0000000002", "FINALIZADOR0000000003"); },
            "finalizador \"FINALIZADOR0000000003\"; o arquivo tem 2 registro(s), esperado "
            "\"FINALIZADOR0000000002\"",
            {"EMPENHO.TXT linha 4"}},
        CasoQuadro{"FinalizadorComBrancos",
                   [](const QByteArray& b) {
                     // The count itself is right, so the finding must blame the form and say that
                     // the count agrees. A reader that trimmed the line would miss the fault.
                     return trocar(b, "FINALIZADOR0000000002", "FINALIZADOR0000000002   ");
                   },
                   "finalizador \"FINALIZADOR0000000002\" com 24 caracteres, fora da forma "
                   "\"FINALIZADOR0000000002\" (a contagem confere)",
                   {"EMPENHO.TXT linha 4"}},
        CasoQuadro{"RegistroCurto",
                   [](const QByteArray& b) { return trocar(b, "0000\r\nFINALIZADOR", "000\r\nFINALIZADOR"); },
                   "1 registro(s) com 740 caracteres; o leiaute pede 741 caracteres",
                   {"EMPENHO.TXT linha 3"}},
        CasoQuadro{"CabecalhoCurto",
                   [](const QByteArray& b) { return trocar(b, "EXEMPLO  ", "EXEMPLO "); },
                   "cabeçalho com 117 caracteres; o leiaute pede 118",
                   {"EMPENHO.TXT linha 1"}},
        CasoQuadro{"CabecalhoForaDoExercicio",
                   [](const QByteArray& b) { return trocar(b, "0101202531122025", "0201202531132025"); },
                   "cabeçalho: início do exercício \"02012025\" deveria ser 1º de janeiro e fim do período "
                   "\"31132025\" uma data",
                   {"EMPENHO.TXT linha 1"}},
        CasoQuadro{"ValorComLetra",
                   [](const QByteArray& b) { return trocar(b, "0000000010000+", "00000000100O0+"); },
                   "1 registro(s) com campo VALOR (posições 66 a 78): não numérico",
                   {"EMPENHO.TXT linha 2"}},
        CasoQuadro{"DataInexistente",
                   [](const QByteArray& b) { return trocar(b, "15012025", "30022025"); },
                   "2 registro(s) com campo DATA (posições 58 a 65): data inexistente",
                   {"EMPENHO.TXT linha 2", "EMPENHO.TXT linha 3"}},
        // Line 2 starts after the header's 118 characters and its CR LF.
        CasoQuadro{"BrancoPreenchido",
                   [](QByteArray b) { return b.replace(120 + 90 - 1, 1, "X"); },
                   "1 registro(s) com campo BRANCOS_1 (posições 90 a 254): deveria estar em branco",
                   {"EMPENHO.TXT linha 2"}},
        CasoQuadro{"ZerosComDigito",
                   [](QByteArray b) { return b.replace(120 + 741 - 1, 1, "1"); },
                   "1 registro(s) com campo ZEROS_2 (posições 738 a 741): deveria conter só zeros",
                   {"EMPENHO.TXT linha 2"}},
        CasoQuadro{"SinalInvalido",
                   [](const QByteArray& b) { return trocar(b, "0000000010000+", "0000000010000 "); },
                   "1 registro(s) com campo SINAL (posições 79 a 79): sinal diferente de \"+\" e \"-\"",
                   {"EMPENHO.TXT linha 2"}},
        CasoQuadro{
            "ByteDeControle",
            [](const QByteArray& b) { return trocar(b, "MATERIAL DE", "MATERIAL\tDE"); },
            "2 byte(s) fora do Windows-1252 de um byte por caractere (controles ou sem uso): linha 2: byte "
            "0x09; linha 3: byte 0x09",
            {}},
        CasoQuadro{"GravadoEmUTF8",
                   [](const QByteArray& b) { return trocar(b, "MATERIAL DE ", "MATERIAL \xc3\x89 "); },
                   "o arquivo parece gravado em UTF-8 (2 caractere(s) de mais de um byte); o leiaute pede "
                   "Windows-1252, um byte por caractere",
                   {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Conferencia, CabecalhoQueDifereDosDemais) {
  Conjunto c = conjuntoCoerente();
  QByteArray outro = arquivoPAD(QStringLiteral("CREDOR"), c.at(QStringLiteral("CREDOR")));
  // The CNPJ is the first 14 bytes, and the new one has the same length, so the header keeps its
  // width and the difference is in the value alone. The expected value is that of the majority of
  // the files, which is why one deviating file gives one finding instead of one for each of the
  // others.
  outro.replace(0, 14, "99999999000199");
  const RelatorioConferencia r = conferir(c, {{QStringLiteral("CREDOR.TXT"), outro}});
  const ResultadoRegra* x = regra(r, QStringLiteral("Cabeçalhos"));
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->achados.size(), 1) << r.texto().toStdString();
  EXPECT_EQ(x->achados[0].descricao,
            QStringLiteral("CNPJ \"99999999000199\" difere do da maioria dos arquivos, \"12345678000199\""));
  EXPECT_EQ(x->achados[0].registros, QStringList{QStringLiteral("CREDOR.TXT linha 1")});
}

// The council's December 2018 set, from another generator in an older layout revision:
// the check runs through it, reports the frame differences and still applies the rules.
TEST(Conferencia, ArquivosReaisDeOutroGerador) {
  // The folder's root is a macro set by the build and joined to the literal by the compiler.
  // Without the data the test is skipped, not failed, so it can run on a machine that does not
  // have the real files.
  const QString pasta = QStringLiteral(MAVIK_DADOS_COMPARTILHADOS "/pad-camara-2018");
  if (!QDir(pasta).exists()) GTEST_SKIP() << "pasta de dados reais ausente: " << pasta.toStdString();
  const RelatorioConferencia r = conferirPasta(pasta);
  ASSERT_TRUE(r.pastaValida);
  EXPECT_EQ(r.arquivosLidos.size(), 25);
  EXPECT_TRUE(r.arquivosLidos.contains(QStringLiteral("SUBFUNC.TXT")));
  EXPECT_TRUE(r.temAchados());
  const ResultadoRegra* empenho = regra(r, QStringLiteral("Estrutura de EMPENHO.TXT"));
  ASSERT_NE(empenho, nullptr);
  QStringList achados;
  for (const Achado& a : empenho->achados) achados << a.descricao;
  // Their trailer is padded with blanks to the line width and followed by CR LF; the
  // commitments are 710 characters wide.
  EXPECT_TRUE(achados.contains(QStringLiteral("fim de linha depois da última linha")))
      << achados.join(u'\n').toStdString();
  EXPECT_TRUE(
      achados.contains(QStringLiteral("319 registro(s) com 710 caracteres; o leiaute pede 741 caracteres")))
      << achados.join(u'\n').toStdString();
  // Their headers agree, and the council's trial balance adds up.
  for (const char* nome :
       {"Cabeçalhos", "BAL_VER: cada linha", "BAL_VER: cada conta", "BAL_VER: débitos", "Credores"}) {
    // These rules must be approved in spite of the frame differences: a fault in the frame is
    // reported but does not stop the rules whose fields can still be read.
    const ResultadoRegra* x = regra(r, QString::fromUtf8(nome));
    ASSERT_NE(x, nullptr) << nome;
    EXPECT_EQ(x->situacao, SituacaoRegra::Aprovada) << nome;
  }
  // The decree file of the older revision is too short for the alteration kind: said,
  // not taken as zero silently.
  const ResultadoRegra* decretos = regra(r, QStringLiteral("DECRETO"));
  ASSERT_NE(decretos, nullptr);
  // Any finding with this text will do, because the exact count and positions depend on the real
  // data.
  bool curto = false;
  for (const Achado& a : decretos->achados) curto |= a.descricao.contains(QStringLiteral("curtos demais"));
  EXPECT_TRUE(curto);
  EXPECT_TRUE(r.texto().contains(QStringLiteral("Resumo: ")));
}

// Every record cut to a third of its width, and a file of nothing at all: the check
// reads through, says which records lack the fields a rule needs, and never takes a
// missing field as zero silently.
TEST(Conferencia, RegistrosTruncadosSaoAchadosNaoFalhas) {
  Conjunto c = conjuntoCoerente();
  // A third of the width differs by file: 741 / 3 = 247 characters for EMPENHO, 44 / 3 = 14 for
  // RD_EXTRA. The cuts therefore fall in different fields, some of them in the middle of a number.
  for (auto& [token, dados] : c)
    for (QString& l : dados) l.truncate(l.size() / 3);
  // CREDOR is given as a file of no bytes. It exists, so it must be reported for its structure and
  // not as absent.
  const RelatorioConferencia r = conferir(c, {{QStringLiteral("CREDOR.TXT"), QByteArray()}});
  ASSERT_TRUE(r.pastaValida);
  const ResultadoRegra* credor = regra(r, QStringLiteral("Estrutura de CREDOR.TXT"));
  ASSERT_NE(credor, nullptr);
  ASSERT_FALSE(credor->achados.isEmpty());
  EXPECT_EQ(credor->achados[0].descricao, QStringLiteral("menos de duas linhas"));
  // EMPENHO's lines keep 247 characters: the resource source (730-733) of the year's
  // commitment is gone.
  const ResultadoRegra* balanco = regra(r, QStringLiteral("BAL_DESP:"));
  ASSERT_NE(balanco, nullptr);
  bool curto = false;
  // Both commitments are cut, yet the finding counts one record. The number at 45-57 survives the
  // cut, so the rule can still tell that kE2 is of an earlier year and does not belong to this
  // comparison.
  for (const Achado& a : balanco->achados)
    curto |=
        a.descricao.startsWith(QStringLiteral("1 registro(s) de EMPENHO.TXT curtos demais para o campo "
                                              "FONTE_RECURSO (posições 730 a 733)"));
  EXPECT_TRUE(curto) << r.texto().toStdString();
  for (const char* nome : {"EMPENHO", "BAL_VER", "TCE_4111", "RECEITA"}) {
    const ResultadoRegra* x = regra(r, QStringLiteral("Estrutura de %1.TXT").arg(QLatin1String(nome)));
    ASSERT_NE(x, nullptr) << nome;
    EXPECT_EQ(x->situacao, SituacaoRegra::ComAchados) << nome;
  }
}

// The summary of each file read: its records and the totals an accountant compares with
// the books, worked out by hand from the consistent folder. The balances' synthetic lines
// are left out (they repeat their analytic lines); an annulment lowers what is committed.
TEST(Conferencia, ResumoDosArquivosComOsTotais) {
  struct Esperado {
    const char* arquivo;
    qint64 registros;
    // Measure and amount as text, in the form the user sees. An empty map is an expectation too:
    // the file must have no totals, as a register has none.
    std::map<QString, QString> totais;
  };
  // Checks just the files listed, so a case names those it cares about. For those files it is
  // strict: the number of totals must match, and a total that nobody expected fails the test.
  const auto conferirResumo = [](const RelatorioConferencia& r, const std::vector<Esperado>& esperados) {
    for (const Esperado& e : esperados) {
      SCOPED_TRACE(e.arquivo);
      const ResumoArquivo* a = nullptr;
      for (const ResumoArquivo& x : r.resumo)
        if (x.arquivo == QLatin1String(e.arquivo)) a = &x;
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->registros, e.registros);
      ASSERT_EQ(a->totais.size(), qsizetype(e.totais.size())) << a->texto().toStdString();
      for (const auto& [medida, valor] : e.totais) {
        // Stops before the amount is read, because an absent measure has no value to take the text
        // from.
        ASSERT_TRUE(a->total(medida).has_value()) << medida.toStdString();
        EXPECT_EQ(a->total(medida)->texto(2, u','), valor) << medida.toStdString();
      }
    }
  };
  // The amounts follow from the set: 100,00 + 40,00 = 140,00 committed, 60,00 + 40,00 + 10,00 =
  // 110,00 paid, and 1200,00 - 50,00 = 1150,00 collected. EMPENHO counts the carried-over
  // commitment, while BAL_DESP shows 100,00. The two summaries therefore differ without there
  // being a fault.
  const RelatorioConferencia coerente = conferir(conjuntoCoerente());
  EXPECT_EQ(coerente.resumo.size(), coerente.arquivosLidos.size());
  conferirResumo(coerente,
                 {{"EMPENHO.TXT", 2, {{"empenhado", "140,00"}}},
                  {"LIQUIDAC.TXT", 1, {{"liquidado", "60,00"}}},
                  {"PAGAMENT.TXT", 3, {{"pago", "110,00"}}},
                  {"BAL_DESP.TXT", 1, {{"empenhado", "100,00"}, {"liquidado", "60,00"}, {"pago", "60,00"}}},
                  {"BAL_REC.TXT", 2, {{"arrecadado", "1150,00"}}},
                  {"BAL_VER.TXT", 4, {{"débitos", "80,00"}, {"créditos", "80,00"}}},
                  {"TCE_4111.TXT", 4, {{"débitos", "80,00"}, {"créditos", "80,00"}}},
                  {"BVER_ANT.TXT", 1, {{"débitos", "50,00"}, {"créditos", "30,00"}}},
                  {"ORGAO.TXT", 2, {}}});
  for (const ResumoArquivo& a : coerente.resumo) {
    if (a.arquivo == u"EMPENHO.TXT") {
      EXPECT_EQ(a.texto(), QStringLiteral("EMPENHO.TXT: 2 registro(s); empenhado 140,00"));
    }
  }

  Conjunto c = conjuntoCoerente();
  // Takes 50,00 from the 140,00 committed and still adds one to the number of records, giving 3
  // records and 90,00.
  c["EMPENHO"] << empenho(kE1, -5000);
  c["TCE_4111"] << diario(kCaixa, 1234, 'D');
  // Index 2 is the analytic kCaixa. Its debits become 62,34, which with the 30,00 of kDeposito
  // make 92,34. If the summary counted the synthetic lines as well, the total would be higher by
  // their 80,00.
  c["BAL_VER"][2] = balVer(kCaixa, QStringLiteral("0001"), 'A', "03", {10000, 0, 6234, 3000, 13234, 0});
  conferirResumo(conferir(c), {{"EMPENHO.TXT", 3, {{"empenhado", "90,00"}}},
                               {"TCE_4111.TXT", 5, {{"débitos", "92,34"}, {"créditos", "80,00"}}},
                               {"BAL_VER.TXT", 4, {{"débitos", "92,34"}, {"créditos", "80,00"}}}});
}

// A journal amount of seventeen nines is digits, but beyond the money type's range: the
// frame says so, and the totals leave it out instead of overflowing. The widest amount
// the type holds is no finding.
TEST(Conferencia, ValorForaDoIntervaloEAchadoNaoEstouro) {
  const auto foraDoIntervalo = [](const RelatorioConferencia& r) {
    const ResultadoRegra* estrutura = regra(r, QStringLiteral("Estrutura de TCE_4111.TXT"));
    bool fora = false;
    for (const Achado& a : estrutura->achados)
      fora |= a.descricao.contains(QStringLiteral("valor fora do intervalo"));
    return fora;
  };
  // The two values stand on either side of the limit. The largest 64-bit number is
  // 9223372036854775807, and divided by 100 it gives 92233720368547758. That many cents is still
  // accepted, and one cent more must be reported. Neither fits the 13 digits of the other files,
  // so the journal is where the limit can be reached.
  for (const qint64 centavos : {Q_INT64_C(92233720368547758), Q_INT64_C(92233720368547759)}) {
    Conjunto c = conjuntoCoerente();
    c["TCE_4111"] << diario(kCaixa, centavos, 'D');
    EXPECT_EQ(foraDoIntervalo(conferir(c)), centavos > std::numeric_limits<qint64>::max() / 100) << centavos;
  }
  Conjunto c = conjuntoCoerente();
  c["TCE_4111"] << diario(kCaixa, 99999999999999999, 'D');
  const RelatorioConferencia r = conferir(c);
  EXPECT_TRUE(foraDoIntervalo(r)) << r.texto().toStdString();
  for (const ResumoArquivo& a : r.resumo) {
    if (a.arquivo != u"TCE_4111.TXT") continue;
    // The record still counts, five instead of four, although its amount is left out. The debits
    // stay at the 80,00 of the other records.
    EXPECT_EQ(a.registros, 5);
    ASSERT_TRUE(a.total(QStringLiteral("débitos")).has_value());
    EXPECT_EQ(a.total(QStringLiteral("débitos"))->texto(2, u','), QStringLiteral("80,00"));
  }
}

// The reader splits the bytes itself: every way a line can end, and what is left of a
// file too short to have a header and a trailer.
TEST(LeituraArquivoPAD, LinhasCabecalhoFinalizadorEProblemas) {
  struct Caso {
    const char* nome;
    QByteArray bytes;
    QString cabecalho;
    QStringList dados;
    QString finalizador;
    QStringList problemas;
  };
  // Built from the code point so that the expectation does not depend on the encoding of the
  // source. The byte has to come out as one character.
  const QString cedilha = QString(QChar(0xE7));  // byte 0xE7 in Windows-1252
  // The last line is the trailer even when it holds something else, and the first is the header. A
  // final line end does not open another line, so "H\r\nA\r\nF\r\n" has F as its trailer. A lone
  // CR stays in the text of its line, as in "F\r". With a single line there is a header and no
  // trailer.
  const Caso casos[] = {
      {"bem formado", QByteArray("H\r\nA\xE7\r\nB\r\nF"), "H", {"A" + cedilha, "B"}, "F", {}},
      {"sem registros", "H\r\nF", "H", {}, "F", {}},
      {"registro vazio", "H\r\n\r\nF", "H", {""}, "F", {}},
      {"fim de linha no final", "H\r\nA\r\nF\r\n", "H", {"A"}, "F", {"fim de linha depois da última linha"}},
      {"CR no final",
       "H\r\nA\r\nF\r",
       "H",
       {"A"},
       "F\r",
       {"fim de linha depois da última linha", "CR solto na linha 3"}},
      {"LF sem CR", "H\nA\r\nF", "H", {"A"}, "F", {"LF sem CR na linha 1"}},
      {"CR solto", "H\r\nA\rB\r\nF", "H", {"A\rB"}, "F", {"CR solto na linha 2"}},
      {"uma linha", "H", "H", {}, "", {"menos de duas linhas"}},
      {"vazio", "", "", {}, "", {"menos de duas linhas"}},
      {"só um LF",
       "\n",
       "",
       {},
       "",
       {"fim de linha depois da última linha", "LF sem CR na linha 1", "menos de duas linhas"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const LeituraArquivoPAD l = LeituraArquivoPAD::deBytes(c.bytes);
    EXPECT_TRUE(l.existe);
    EXPECT_EQ(l.cabecalho, c.cabecalho);
    EXPECT_EQ(l.dados.lista(), c.dados);
    EXPECT_EQ(l.finalizador, c.finalizador);
    EXPECT_EQ(l.problemas, c.problemas);
    // The width comes from the bytes and not from the decoded text. The two must agree, since each
    // byte is one character, a CR left inside a record included.
    for (qsizetype i = 0; i < l.dados.size(); ++i) EXPECT_EQ(l.dados.tamanho(i), c.dados[i].size());
  }
}

// The reader tells the bytes outside single-byte Windows-1252 and a file that reads as
// UTF-8, wherever in a line they fall: plain text is skipped eight bytes at a time.
TEST(LeituraArquivoPAD, BytesForaDoWindows1252EmQualquerPosicao) {
  const QByteArray texto(40, 'A');
  // Sixteen positions cover two whole groups of eight bytes, so the bad byte falls on each place
  // within a group and on the border between two. A fault in the fast path at one place would show
  // as a single failing position, named by the trace.
  for (int posicao = 0; posicao < 16; ++posicao) {
    SCOPED_TRACE(posicao);
    QByteArray linha = texto;
    linha[posicao] = '\x7F';
    const LeituraArquivoPAD l = LeituraArquivoPAD::deBytes("H\r\n" + texto + "\r\n" + linha + "\r\nF");
    EXPECT_EQ(l.bytesRuins, 1);
    EXPECT_EQ(l.primeirosBytesRuins, QStringList{QStringLiteral("linha 3: byte 0x7f")});
    EXPECT_EQ(l.dados.tamanho(1), 40);
    EXPECT_TRUE(l.problemas.isEmpty());
  }
  struct Caso {
    const char* nome;
    QByteArray bytes;
    int ruins;
    QStringList primeiros;
    int utf8;
  };
  // The judgement on UTF-8 is made for the whole file. Two complete sequences give two characters,
  // but one cut short, by a line end or by the end of the file, makes the count zero and the bytes
  // are read as Windows-1252. There C3 and 87 are ordinary characters, so none is bad. In the last
  // case six control bytes are counted and just the first five are listed.
  const Caso casos[] = {
      {"Windows-1252", "H\r\nA\xC7\xC3O\r\nF", 0, {}, 0},
      // "Ç" and "Á" in UTF-8; the second byte of "Á" (0x81) is no fault inside it.
      {"UTF-8", "H\r\nA\xC3\x87\xC3\x81O\r\nF", 0, {}, 2},
      {"UTF-8 cortado no fim da linha", "H\r\nA\xC3\x87\xC3\r\nF", 0, {}, 0},
      {"UTF-8 cortado no fim do arquivo", "H\r\nA\xC3\x87\r\nF\xC3", 0, {}, 0},
      {"byte sem uso", "H\r\nA\x81\r\nF", 1, {"linha 2: byte 0x81"}, 0},
      {"seis controles",
       "H\t\r\n\x01\x02\x03\x04\r\n\x1F",
       6,
       {"linha 1: byte 0x09", "linha 2: byte 0x01", "linha 2: byte 0x02", "linha 2: byte 0x03",
        "linha 2: byte 0x04"},
       0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const LeituraArquivoPAD l = LeituraArquivoPAD::deBytes(c.bytes);
    EXPECT_EQ(l.bytesRuins, c.ruins);
    EXPECT_EQ(l.primeirosBytesRuins, c.primeiros);
    EXPECT_EQ(l.caracteresUtf8, c.utf8);
  }
}

// A finding names its first twelve records and counts the others, in the order the rule
// met them: the commitment's own line, then its liquidations, then its payment.
TEST(Conferencia, AchadoNomeiaDozeRegistrosEContaOsOutros) {
  Conjunto c = conjuntoCoerente();
  QStringList liquidacoes;
  // Fourteen liquidations of 100,00 against the same commitment of 100,00 make 1400,00. With the
  // commitment's line and its payment the finding involves 16 records, more than the twelve it
  // names.
  for (int i = 0; i < 14; ++i) liquidacoes << liquidacao(kE1, 10000);
  c[QStringLiteral("LIQUIDAC")] = liquidacoes;
  const RelatorioConferencia r = conferir(c);
  const ResultadoRegra* x = regra(r, QStringLiteral("Por empenho:"));
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->achados.size(), 1) << r.texto().toStdString();
  EXPECT_TRUE(x->achados[0].descricao.contains(QStringLiteral("liquidado 1400,00")))
      << x->achados[0].descricao.toStdString();
  QStringList esperados{QStringLiteral("EMPENHO.TXT linha 2")};
  for (int linha = 2; linha <= 12; ++linha) esperados << QStringLiteral("LIQUIDAC.TXT linha %1").arg(linha);
  esperados << QStringLiteral("(e mais 4 registro(s))");  // LIQUIDAC lines 13-15, PAGAMENT line 2
  EXPECT_EQ(x->achados[0].registros, esperados);
}
