/*
 * Loads fixed-width text files into MAVIK_ tables for one owner, and clears that owner's
 * previous-year rows. Both imports work in two phases: the ticked files are read and converted to
 * rows in memory, and only if all of them pass does a single transaction write to the database.
 * Simple files are described by a Layout and go through one generic converter; commitments and
 * ledger accounts have their own code, because several lines add up to one row. Either way the
 * rows travel as a Lote, which gravar inserts. The auxiliary import adds keys the owner lacks,
 * while the previous-year import deletes first and then inserts.
 */
#include "pad/ImportacaoAuxiliar.h"

#include "pad/LeituraArquivoAnterior.h"

#include "app/Cancelamento.h"
#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesTexto.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>
#include <array>

namespace mavik {
namespace {

using namespace leitura;

// Tells converter how to read a column. Codigo and Nome are both taken as trimmed text, Inteiro
// must be a number from 0 to 9999, and Valor becomes an amount.
enum class Tipo { Codigo, Nome, Inteiro, Valor };

// One column read from a fixed position (1-based) of a data line.
struct Campo {
  const char* coluna;
  int inicio;
  // Length in characters, so a field at 7 with length 80 covers positions 7 to 86 and the next one
  // may start at 87.
  int tamanho;
  Tipo tipo = Tipo::Codigo;
  // Key fields together identify a row within one owner. The owner itself is not part of the key,
  // since every comparison is made among rows of a single owner.
  bool chave = false;
};

// A file whose lines become rows one by one; a line whose key is already there is skipped.
struct Layout {
  // Name looked up in the set of ticked items, so it must be spelled exactly as in itensAuxiliares
  // or itensAnterior.
  const char* item;
  QStringList arquivos;  // names accepted, the first preferred
  const char* tabela;
  // This column and the next are not read from the file: converter fills them from dono.tipo and
  // dono.codigo, after the fields in campos.
  const char* colunaTipo;
  const char* colunaDono;
  std::vector<Campo> campos;
};

constexpr Tipo kN = Tipo::Nome;
constexpr Tipo kC = Tipo::Codigo;
constexpr Tipo kV = Tipo::Valor;
constexpr Tipo kI = Tipo::Inteiro;

// The order here is the order in which files are checked and tables are filled. The list is static
// because importarAuxiliares keeps pointers to its elements between the reading and the writing
// phase.
const std::vector<Layout>& layoutsAuxiliares() {
  // SUBFUNC is the item of the PAD list; the court's register is SUBFUNCAO.TXT and the
  // PAD set transmits it as SUBFUNC.TXT, so both names are taken.
  static const std::vector<Layout> l{
      {"ORGAO",
       {QStringLiteral("ORGAO.TXT")},
       "MAVIK_ORGAO",
       "ORGTIPO",
       "ORGCODENTGRP",
       {{"ORGANO", 1, 4, kI, true}, {"ORGCOD", 5, 2, kC, true}, {"ORGNOME", 7, 80, kN}}},
      {"UNIORCAM",
       {QStringLiteral("UNIORCAM.TXT")},
       "MAVIK_UNIORCAM",
       "UNITIPO",
       "UNICODENTGRP",
       {{"UNIANO", 1, 4, kI, true},
        {"UNICOD", 5, 2, kC, true},
        {"UNICODORC", 7, 2, kC, true},
        {"UNINOME", 9, 80, kN},
        {"UNIINDENT", 89, 2},
        {"UNICNPJ", 91, 14}}},
      {"FUNCAO",
       {QStringLiteral("FUNCAO.TXT")},
       "MAVIK_FUNCAO",
       "FUNCTIPO",
       "FUNCCODENTGRP",
       {{"FUNCANO", 1, 4, kI, true}, {"FUNCCOD", 5, 2, kC, true}, {"FUNCNOME", 7, 80, kN}}},
      {"SUBFUNC",
       {QStringLiteral("SUBFUNCAO.TXT"), QStringLiteral("SUBFUNC.TXT")},
       "MAVIK_SUBFUNCAO",
       "SUBFUNCTIPO",
       "SUBFUNCENTGRP",
       {{"SUBFUNCANO", 1, 4, kI, true}, {"SUBFUNCCOD", 5, 3, kC, true}, {"SUBFUNCNOME", 8, 80, kN}}},
      {"PROGRAMA",
       {QStringLiteral("PROGRAMA.TXT")},
       "MAVIK_PROGRAMA",
       "PROGTIPO",
       "PROGCODENTGRP",
       {{"PROGANO", 1, 4, kI, true}, {"PROGCOD", 5, 4, kC, true}, {"PROGNOME", 9, 80, kN}}},
      {"PROJATIV",
       {QStringLiteral("PROJATIV.TXT")},
       "MAVIK_PROJATIV",
       "PROJTIPO",
       "PROJCODENTGRP",
       {{"PROJANO", 1, 4, kI, true},
        {"PROJCOD", 5, 5, kC, true},
        {"PROJNOME", 10, 80, kN},
        {"PROJINDENT", 90, 2}}},
      {"RUBRICA",
       {QStringLiteral("RUBRICA.TXT")},
       "MAVIK_RUBRICA",
       "RUBRTIPO",
       "RUBRCODENTGRP",
       {{"RUBRANO", 1, 4, kI, true},
        {"RUBRCOD", 5, 15, kC, true},
        {"RUBRNOME", 20, 110, kN},
        {"RUBRTPNIVEL", 130, 1},
        {"RUBRNUMNIVEL", 131, 2}}},
  };
  return l;
}

const Layout& layoutBrecAnt() {
  // Fields need not be contiguous: CARACPEC ends at position 230 and the next one starts at 244,
  // so positions 231 to 243 are not loaded. Changing a start position shifts that one column and
  // no other.
  static const Layout l{"BREC_ANT",
                        {QStringLiteral("BAL_REC.TXT")},
                        "MAVIK_BREC_ANT",
                        "TIPO",
                        "CODENTGRP",
                        {{"CODRECEITA", 1, 20, kC, true},
                         {"CODORGAO", 21, 4, kC, true},
                         {"RECORCPERANT", 25, 13, kV},
                         {"RECREALPERANT", 38, 13, kV},
                         {"CODRECVINC", 51, 4},
                         {"ESPECNATREC", 55, 170, kN},
                         {"TPNIVRECORC", 225, 1},
                         {"NUMNIVRECORC", 226, 2},
                         {"CARACPEC", 228, 3, kC, true},
                         {"COMPLEMENTO_RECURSO_VINCULADO", 244, 4, kC, true},
                         {"FONTE_RECURSO", 248, 4, kC, true},
                         {"COMPLEMENTO_FONTE_RECURSO", 252, 4, kC, true}}};
  return l;
}

const Layout& layoutRecAnt() {
  // A revenue code repeats on its deduction lines: CARACPEC and the linked resource keep
  // them apart.
  static const Layout l{"REC_ANT",
                        {QStringLiteral("RECEITA.TXT")},
                        "MAVIK_REC_ANT",
                        "TIPO",
                        "CODENTGRP",
                        {{"CODRECEITA", 1, 20, kC, true},
                         {"CODORGAO", 21, 4, kC, true},
                         {"RECREALJANPERANT", 25, 13, kV},
                         {"RECREALFEVPERANT", 38, 13, kV},
                         {"RECREALMARPERANT", 51, 13, kV},
                         {"RECREALABRPERANT", 64, 13, kV},
                         {"RECREALMAIPERANT", 77, 13, kV},
                         {"RECREALJUNPERANT", 90, 13, kV},
                         {"RECREALJULPERANT", 103, 13, kV},
                         {"RECREALAGOPERANT", 116, 13, kV},
                         {"RECREALSETPERANT", 129, 13, kV},
                         {"RECREALOUTPERANT", 142, 13, kV},
                         {"RECREALNOVPERANT", 155, 13, kV},
                         {"RECREALDEZPERANT", 168, 13, kV},
                         {"CARACPEC", 253, 3, kC, true},
                         {"CODRECVINC", 256, 4, kC, true},
                         {"COMPLEMENTO_RECURSO_VINCULADO", 260, 4, kC, true},
                         {"FONTE_RECURSO", 264, 4, kC, true},
                         {"COMPLEMENTO_FONTE_RECURSO", 268, 4, kC, true}}};
  return l;
}

// The file name carries the year, so this layout is completed at run time: for year 2022 it
// accepts BVMOVANT_2022.TXT. Each call returns the same static object with a new name, so use the
// reference before asking for another year.
const Layout& layoutBvmovant(int anoAnterior) {
  static const std::array<const char*, 12> colunas{
      "MOVDEBPRIBIM", "MOVCREPRIBIM", "MOVDEBSEGBIM", "MOVCRESEGBIM", "MOVDEBTERBIM", "MOVCRETERBIM",
      "MOVDEBQUABIM", "MOVCREQUABIM", "MOVDEBQUIBIM", "MOVCREQUIBIM", "MOVDEBSEXBIM", "MOVCRESEXBIM"};
  static Layout l{"BVMOVANT", {}, "MAVIK_BVMOVANT", "TIPO", "CODENTGRP", {}};
  // The columns do not depend on the year and are built on the first call only; without this test
  // each call would append them again.
  if (l.campos.empty()) {
    l.campos.push_back({"CODRECEITA", 1, 20, kC, true});
    l.campos.push_back({"CODORGAO", 21, 4, kC, true});
    // Twelve amounts of 13 characters follow one another from position 25, debit and credit
    // alternating: i = 1 starts at 38 and i = 11 at 25 + 143 = 168.
    for (int i = 0; i < 12; ++i) l.campos.push_back({colunas[static_cast<size_t>(i)], 25 + 13 * i, 13, kV});
  }
  l.arquivos = {QStringLiteral("BVMOVANT_%1.TXT").arg(anoAnterior)};
  return l;
}

// Amounts are handed to the database as text rather than as floating point, so binding them adds
// no binary rounding.
QVariant comoParametro(Valor v) { return v.texto(2); }

// Rows read from a file, ready to be inserted: their values and the line each came from.
struct Registro {
  // Kept so that gravar can name the line when the database rejects the row.
  int linha = 0;
  QVariantList valores;
};

struct Lote {
  // A batch for one table and one source file. The values of each record must stand in the same
  // order as the columns in insercao, because the parameters are bound by position.
  QString item;
  QString arquivo;
  QString tabela;
  QString insercao;  // INSERT with one parameter per value
  std::vector<Registro> registros;
  // Lines that contributed to the batch. It can exceed the number of records when several lines
  // are summed into one row.
  int linhasUsadas = 0;
};

// Builds one question mark per column: table T with columns A and B gives INSERT INTO T (A, B)
// VALUES (?, ?). The names go into the SQL text as they are, so they must come from constants in
// the code, as they do for all callers here.
QString insercaoDe(const QString& tabela, const QStringList& colunas) {
  QStringList marcas;
  for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// Joins the key values with a control character as separator, so that the pair 1 and 23 does not
// give the same key as 12 and 3.
QString chaveDe(const QVariantList& valores) {
  QStringList partes;
  for (const QVariant& v : valores) partes << v.toString();
  return partes.join(QChar(0x1F));
}

// Turns the lines of a one-row-per-line file into rows, leaving out the keys in
// `existentes` and any key repeated in the file.
Lote converter(const Layout& layout, const ArquivoLido& lido, const DonoImportacao& dono,
               QSet<QString> existentes) {
  // The set of keys came in by value, so adding to it below leaves the caller's set untouched.
  // Passing an empty set filters nothing but repeats inside the file.
  Lote lote;
  lote.item = QString::fromLatin1(layout.item);
  lote.arquivo = lido.nome;
  lote.tabela = QString::fromLatin1(layout.tabela);
  QStringList colunas;
  for (const Campo& c : layout.campos) colunas << QString::fromLatin1(c.coluna);
  // The owner columns go last, matching the point below where dono.tipo and dono.codigo are
  // appended to each row.
  colunas << QString::fromLatin1(layout.colunaTipo) << QString::fromLatin1(layout.colunaDono);
  lote.insercao = insercaoDe(lote.tabela, colunas);

  ProgressoLinhas progresso(QStringLiteral("Aguarde..importando arquivo ") + lido.nome,
                            qsizetype(lido.dados.size()));
  for (const LinhaArquivo& l : lido.dados) {
    progresso.avancar();
    Registro r{l.numero, {}};
    QVariantList chave;
    for (const Campo& c : layout.campos) {
      QVariant v;
      switch (c.tipo) {
        case Tipo::Codigo:
          v = exigir(lido.nome, l, c.inicio, c.tamanho).trimmed();
          break;
        case Tipo::Nome:
          v = exigir(lido.nome, l, c.inicio, c.tamanho).trimmed();
          break;
        case Tipo::Inteiro:
          // Stored as a number, which gives the key the same text as the toInt reading in
          // chavesExistentes.
          v = exigirInteiro(lido.nome, l, c.inicio, c.tamanho, 0, 9999);
          break;
        case Tipo::Valor:
          v = comoParametro(exigirValor(lido.nome, l, c.inicio, c.tamanho));
          break;
      }
      if (c.chave) chave << v;
      r.valores << v;
    }
    r.valores << dono.tipo << dono.codigo;
    const QString k = chaveDe(chave);
    // Tested only after all fields of the line were read, so an unreadable field raises an error
    // even on a line that would be skipped. The first line with a key wins; the amounts of later
    // ones are not added to it.
    if (existentes.contains(k)) continue;
    existentes.insert(k);
    ++lote.linhasUsadas;
    lote.registros.push_back(std::move(r));
  }
  return lote;
}

// The keys of `layout` the owner already has.
QSet<QString> chavesExistentes(ConexaoFB& conexao, const Layout& layout, const DonoImportacao& dono) {
  // Selects the key columns in layout order and normalises them as converter does, integers as
  // numbers and text trimmed. Both sides must stay alike: if the padding of a fixed-length column
  // were left in, a stored key would not match the one read from the file.
  QStringList colunas;
  QList<Tipo> tipos;
  for (const Campo& c : layout.campos)
    if (c.chave) {
      colunas << QString::fromLatin1(c.coluna);
      tipos << c.tipo;
    }
  QSqlQuery q = conexao.consultar(
      QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
          .arg(colunas.join(QStringLiteral(", ")), QString::fromLatin1(layout.tabela),
               QString::fromLatin1(layout.colunaTipo), QString::fromLatin1(layout.colunaDono)),
      {dono.tipo, dono.codigo});
  QSet<QString> chaves;
  while (q.next()) {
    QVariantList v;
    for (int i = 0; i < colunas.size(); ++i)
      v << (tipos[i] == Tipo::Inteiro ? QVariant(q.value(i).toInt())
                                      : QVariant(q.value(i).toString().trimmed()));
    chaves.insert(chaveDe(v));
  }
  return chaves;
}

// Inserts a batch inside the caller's transaction; a rejected row names its line, unless
// another import of the owner stored it first (the caller says so).
void gravar(ConexaoFB& conexao, const Lote& lote) {
  // Batches without records exist just to report a file that was read. Their insercao is empty, so
  // leaving here also keeps an empty statement from being executed.
  if (lote.registros.empty()) return;
  ProgressoLinhas progresso(QStringLiteral("Aguarde..gravando a tabela ") + lote.tabela,
                            qsizetype(lote.registros.size()));
  for (const Registro& r : lote.registros) {
    progresso.avancar();
    try {
      conexao.executar(lote.insercao, r.valores);
    } catch (const ErroBanco& e) {
      // Passed on unwrapped: the import function tests the message again with conflitoConcorrente
      // and then builds its own text for the user.
      if (conflitoConcorrente(e.mensagem())) throw;
      throw ErroBanco(QStringLiteral("Arquivo %1, linha %2: o banco de dados recusou o registro.\n%3")
                          .arg(lote.arquivo)
                          .arg(r.linha)
                          .arg(e.mensagem()));
    }
  }
}

// ---- budget-line figures -------------------------------------------------------------

struct LinhaBrub {
  // Line of the first EMPENHO entry for this commitment, the one that gerar errors refer to after
  // further lines have been added in.
  int linha = 0;
  QString empenho, orgao, unidade, funcao, subfuncao, programa, projativ, catec, recurso;
  QString crv, fr, cfr;
  // Committed, settled and paid amounts per two-month period; index 0 is the first period of the
  // year.
  std::array<Valor, 6> emp{}, liq{}, pago{};
};

// Reads the three files into rows by commitment; answers the lines used per file.
std::vector<LinhaBrub> lerBrub(const DonoImportacao& dono, const ArquivoLido& empenho,
                               const ArquivoLido& liquidac, const ArquivoLido& pagament,
                               std::array<int, 3>& usadas) {
  // Accents and case are removed first so that the name compares equal to the plain capitals
  // below. Some municipalities use other column positions in certain years, and the flags that
  // follow select them.
  const QString municipio = TiraAcento(dono.municipio).trimmed().toUpper();
  const int ano = dono.exercicio;
  const bool ibirapuita2019 = municipio == QLatin1String("IBIRAPUITA") && ano == 2019;
  const bool muitosCapoes = municipio == QLatin1String("MUITOS CAPOES");
  const bool santaClara = municipio == QLatin1String("SANTA CLARA DO SUL");
  const QString anoAnterior = QString::number(ano - 1);

  // Chooses between 13 characters from position 45 and 10 from position 48. Both end at position
  // 57, so the long form has three more characters at the front.
  const bool empenhoLongo = ibirapuita2019 || (muitosCapoes && ano == 2022);
  const bool catecLongo = ibirapuita2019 || muitosCapoes || santaClara;
  // Decided once for the whole file, from its field `primeira`: if positions 22 to 24 hold 000 the
  // code starts at 25, otherwise at 22 or 23 according to catecLongo.
  const int inicioCatec =
      empenho.primeira.texto.mid(21, 3) == QLatin1String("000") ? 25 : (catecLongo ? 22 : 23);

  std::vector<LinhaBrub> linhas;
  // Maps a commitment number to its index in linhas. An index stays right when the vector grows,
  // whereas a pointer to an element could be left dangling by push_back.
  QHash<QString, size_t> porEmpenho;
  usadas = {0, 0, 0};

  ProgressoLinhas progressoEmpenho(QStringLiteral("Aguarde..importando arquivo ") + empenho.nome,
                                   qsizetype(empenho.dados.size()));
  for (const LinhaArquivo& l : empenho.dados) {
    progressoEmpenho.avancar();
    const QString numero = empenhoLongo ? exigir(empenho.nome, l, 45, 13) : exigir(empenho.nome, l, 48, 10);
    // Only commitments numbered in the previous year count: for exercise 2023 the number must
    // start with 2022. Other lines leave before their month and amount are read, so those fields
    // are not checked on them.
    if (!numero.startsWith(anoAnterior)) continue;
    const int mes = exigirInteiro(empenho.nome, l, 60, 2, 1, 12);
    Valor v = exigirValor(empenho.nome, l, 66);
    // The sign stands in its own column after the amount, and everything except a plus makes the
    // amount negative, so reversals reduce the total.
    if (exigir(empenho.nome, l, 79, 1) != QLatin1String("+")) v = -v;
    const size_t bim = static_cast<size_t>(bimestreDoMes(mes) - 1);
    ++usadas[0];
    // Further lines of a known commitment add to its amounts alone. The classification (body,
    // unit, function and so on) stays as the first line gave it.
    if (auto it = porEmpenho.constFind(numero); it != porEmpenho.cend()) {
      linhas[*it].emp[bim] += v;
      continue;
    }
    LinhaBrub b;
    b.linha = l.numero;
    b.empenho = numero;
    // mid counts from 0 while exigir counts from 1: mid(2, 2) reads positions 3 and 4. On a short
    // line mid returns what there is, or nothing, instead of raising an error.
    b.orgao = l.texto.mid(0, 2);
    b.unidade = l.texto.mid(2, 2);
    b.funcao = l.texto.mid(4, 2);
    b.subfuncao = l.texto.mid(6, 3);
    b.programa = l.texto.mid(9, 4);
    b.projativ = l.texto.mid(17, 4);
    // Takes 15 characters in the long form, or 12 followed by two added zeros in the other.
    b.catec = catecLongo ? exigir(empenho.nome, l, inicioCatec, 15)
                         : exigir(empenho.nome, l, inicioCatec, 12) + QStringLiteral("00");
    b.recurso = l.texto.mid(36, 4);
    // Older layouts end before the resource complements: they stay blank.
    b.crv = l.texto.mid(725, 4).trimmed();
    b.fr = l.texto.mid(729, 4).trimmed();
    b.cfr = l.texto.mid(733, 4).trimmed();
    b.emp[bim] = v;
    // The current size is the index the row gets from the push_back below, so the two statements
    // must keep this order.
    porEmpenho.insert(numero, linhas.size());
    linhas.push_back(std::move(b));
  }

  const bool numeroLongo = ibirapuita2019 || ((muitosCapoes || santaClara) && ano == 2022);
  // Settlements and payments share one loop. The number picks the file and the target array, and
  // is also the index into usadas, where 0 belongs to the commitments.
  for (int arquivo = 1; arquivo <= 2; ++arquivo) {
    const ArquivoLido& lido = arquivo == 1 ? liquidac : pagament;
    ProgressoLinhas progresso(QStringLiteral("Aguarde..importando arquivo ") + lido.nome,
                              qsizetype(lido.dados.size()));
    for (const LinhaArquivo& l : lido.dados) {
      progresso.avancar();
      const QString numero = numeroLongo ? exigir(lido.nome, l, 1, 13) : exigir(lido.nome, l, 4, 10);
      const auto it = porEmpenho.constFind(numero);
      // Entries for commitments not kept above are ignored and not counted. This is why the
      // commitment file has to be processed before the other two.
      if (it == porEmpenho.cend()) continue;
      const int anoData = exigirInteiro(lido.nome, l, 38, 4, 0, 9999);
      // Dates in the previous year go to the period of their month. With any other year the amount
      // goes to the first period and the month is not read.
      int bim = 1;
      if (anoData == ano - 1) bim = bimestreDoMes(exigirInteiro(lido.nome, l, 36, 2, 1, 12));
      Valor v = exigirValor(lido.nome, l, 42);
      if (exigir(lido.nome, l, 55, 1) != QLatin1String("+")) v = -v;
      // Holding a reference is fine here, since this loop adds no rows to linhas and the vector
      // cannot move.
      LinhaBrub& b = linhas[*it];
      (arquivo == 1 ? b.liq : b.pago)[static_cast<size_t>(bim - 1)] += v;
      ++usadas[static_cast<size_t>(arquivo)];
    }
  }
  return linhas;
}

Lote loteBrub(const std::vector<LinhaBrub>& linhas, const DonoImportacao& dono, const QString& arquivo) {
  // Turns each commitment into one row of 34 values: 11 identifying ones, 18 amounts and 5 at the
  // end. The column list and the values below are written separately and have to be changed
  // together.
  Lote lote;
  lote.item = QStringLiteral("BRUB_ANT");
  lote.arquivo = arquivo;
  lote.tabela = QStringLiteral("MAVIK_BRUB_ANT");
  QStringList colunas{QStringLiteral("PK_MAVIK_BRUB_ANT"),
                      QStringLiteral("DB"),
                      QStringLiteral("EMPENHO"),
                      QStringLiteral("ORGAO"),
                      QStringLiteral("UNIDADE"),
                      QStringLiteral("FUNCAO"),
                      QStringLiteral("SUBFUNCAO"),
                      QStringLiteral("PROGRAMA"),
                      QStringLiteral("PROJATIV"),
                      QStringLiteral("CATEC"),
                      QStringLiteral("RECURSO")};
  // Gives EMPANTBIM1 to EMPANTBIM6, then the LIQANTBIM and PAGOANTBIM columns, the same order in
  // which the amounts are appended below.
  for (const char* prefixo : {"EMPANTBIM", "LIQANTBIM", "PAGOANTBIM"})
    for (int i = 1; i <= 6; ++i) colunas << QString::fromLatin1(prefixo) + QString::number(i);
  colunas << QStringLiteral("TIPO") << QStringLiteral("CODENTGRP")
          << QStringLiteral("COMPLEMENTO_RECURSO_VINCULADO") << QStringLiteral("FONTE_RECURSO")
          << QStringLiteral("COMPLEMENTO_FONTE_RECURSO");
  lote.insercao = insercaoDe(lote.tabela, colunas);
  qint64 provisoria = 0;
  for (const LinhaBrub& b : linhas) {
    Registro r{b.linha, {}};
    // Provisional key: the database gives the permanent one.
    r.valores << --provisoria << (dono.seletorBanco ? QVariant(*dono.seletorBanco) : QVariant()) << b.empenho
              << b.orgao << b.unidade << b.funcao << b.subfuncao << b.programa << b.projativ << b.catec
              << b.recurso;
    for (const auto* col : {&b.emp, &b.liq, &b.pago})
      for (const Valor& v : *col) r.valores << comoParametro(v);
    r.valores << dono.tipo << dono.codigo << b.crv << b.fr << b.cfr;
    lote.registros.push_back(std::move(r));
  }
  // Counts commitments, not lines; lerEGravarAnterior replaces it with the number of EMPENHO lines
  // used.
  lote.linhasUsadas = static_cast<int>(linhas.size());
  return lote;
}

// ---- ledger figures ------------------------------------------------------------------

Lote loteBver(const ArquivoLido& lido, const DonoImportacao& dono) {
  // Sums the ledger lines by account and body into one row each. Two lines of the same account
  // with 100.00 and 50.00 in a column give one record with 150.00 and two lines used.
  Lote lote;
  lote.item = QStringLiteral("BVER_ANT");
  lote.arquivo = lido.nome;
  lote.tabela = QStringLiteral("MAVIK_BVER_ANT");
  lote.insercao = insercaoDe(
      lote.tabela,
      {QStringLiteral("CODRECEITA"), QStringLiteral("CODORGAO"), QStringLiteral("SALANTCDEV"),
       QStringLiteral("SALANTCCRED"), QStringLiteral("MOVCDEB"), QStringLiteral("MOVCCRED"),
       QStringLiteral("SALATUCDEV"), QStringLiteral("SALATUCCRED"), QStringLiteral("ESPECCONTABAL"),
       QStringLiteral("TPNIVCONTA"), QStringLiteral("NUMNIVCONTA"), QStringLiteral("CODCONTROLE"),
       QStringLiteral("ESCRITURACAO"), QStringLiteral("NATINFORMACAO"), QStringLiteral("INDSUPFIN"),
       QStringLiteral("TIPO"), QStringLiteral("CODENTGRP")});
  // The amounts stay apart as numbers while lines are still being added, and are turned into
  // parameters only at the end.
  struct Conta {
    Registro r;
    std::array<Valor, 6> valores{};
  };
  std::vector<Conta> contas;
  QHash<QString, size_t> porChave;
  ProgressoLinhas progresso(QStringLiteral("Aguarde..importando arquivo ") + lido.nome,
                            qsizetype(lido.dados.size()));
  for (const LinhaArquivo& l : lido.dados) {
    progresso.avancar();
    const QString conta = exigir(lido.nome, l, 1, 20).trimmed();
    const QString orgao = exigir(lido.nome, l, 21, 4).trimmed();
    std::array<Valor, 6> v{};
    bool zero = true;
    for (int i = 0; i < 6; ++i) {
      // Six amounts of 13 characters each, starting at positions 25, 38, 51, 64, 77 and 90; the
      // description follows at 103.
      v[static_cast<size_t>(i)] = exigirValor(lido.nome, l, 25 + 13 * i);
      zero = zero && v[static_cast<size_t>(i)].ehZero();
    }
    const QString chave = conta + QChar(0x1F) + orgao;
    // Looked up before the zero test, so an all-zero line of an account already kept counts as
    // used, while one that comes before any non-zero line of its account is left out.
    if (auto it = porChave.constFind(chave); it != porChave.cend()) {
      for (size_t i = 0; i < 6; ++i) contas[*it].valores[i] += v[i];
      ++lote.linhasUsadas;
      continue;
    }
    if (zero) continue;
    Conta c;
    c.r.linha = l.numero;
    c.r.valores << conta << orgao;
    c.valores = v;
    // These values come after the amounts in the column list. They are appended now, next to
    // account and body, and the amounts are slipped in between later.
    c.r.valores << exigir(lido.nome, l, 103, 148).trimmed() << exigir(lido.nome, l, 251, 1).trimmed()
                << exigir(lido.nome, l, 252, 2).trimmed() << QString()
                << exigir(lido.nome, l, 255, 1).trimmed() << exigir(lido.nome, l, 256, 1).trimmed()
                << exigir(lido.nome, l, 257, 1).trimmed() << dono.tipo << dono.codigo;
    porChave.insert(chave, contas.size());
    contas.push_back(std::move(c));
    ++lote.linhasUsadas;
  }
  for (Conta& c : contas) {
    for (size_t i = 0; i < 6; ++i)
      c.r.valores.insert(static_cast<qsizetype>(2 + i), comoParametro(c.valores[i]));
    lote.registros.push_back(std::move(c.r));
  }
  return lote;
}

// To be called after gravar has returned: it reports every record as inserted, which holds because
// gravar throws on the first rejected row.
ResultadoArquivo resultadoDe(const Lote& lote) {
  ResultadoArquivo r;
  r.item = lote.item;
  r.arquivo = lote.arquivo;
  r.tabela = lote.tabela;
  r.linhasUsadas = lote.linhasUsadas;
  r.incluidas = static_cast<int>(lote.registros.size());
  return r;
}

// The owner's rows of each previous-year table, with the SQL that deletes them.
struct Exclusao {
  // Compared with the table name of each batch to attach the number of deleted rows, so both must
  // be spelled alike.
  const char* tabela;
  QString sql;
  QVariantList parametros;
};

// Used by both the import and the clean-up, so the two delete the same rows. For tipoEntidade 2
// the two revenue tables are left alone, just as lerEGravarAnterior does not load them for that
// type.
std::vector<Exclusao> exclusoesAnterior(const DonoImportacao& dono) {
  std::vector<Exclusao> e;
  const QVariantList dono2{dono.tipo, dono.codigo};
  const bool camara = dono.tipoEntidade == 2;
  if (!camara) {
    e.push_back({"MAVIK_BREC_ANT",
                 QStringLiteral("DELETE FROM MAVIK_BREC_ANT WHERE TIPO = ? AND CODENTGRP = ?"), dono2});
    e.push_back({"MAVIK_REC_ANT",
                 QStringLiteral("DELETE FROM MAVIK_REC_ANT WHERE TIPO = ? AND CODENTGRP = ?"), dono2});
  }
  // Budget-line rows of owner 0 of the same type go as well.
  e.push_back(
      {"MAVIK_BRUB_ANT",
       QStringLiteral("DELETE FROM MAVIK_BRUB_ANT WHERE TIPO = ? AND (CODENTGRP = ? OR CODENTGRP = 0)"),
       dono2});
  e.push_back({"MAVIK_BVER_ANT",
               QStringLiteral("DELETE FROM MAVIK_BVER_ANT WHERE TIPO = ? AND CODENTGRP = ?"), dono2});
  e.push_back({"MAVIK_BVMOVANT",
               QStringLiteral("DELETE FROM MAVIK_BVMOVANT WHERE TIPO = ? AND CODENTGRP = ?"), dono2});
  return e;
}

// Derives the count from the delete statement itself, so both share one condition and one
// parameter list. It relies on the SQL being written with DELETE FROM in capitals, and must run
// before the delete.
int contar(ConexaoFB& conexao, const Exclusao& e) {
  QString sql = e.sql;
  sql.replace(QStringLiteral("DELETE FROM"), QStringLiteral("SELECT COUNT(*) FROM"));
  return conexao.valor(sql, e.parametros).toInt();
}

}  // namespace

// The names a caller may tick for importarAuxiliares; each equals the item of one layout in
// layoutsAuxiliares.
const QStringList& itensAuxiliares() {
  static const QStringList l{QStringLiteral("ORGAO"),    QStringLiteral("UNIORCAM"),
                             QStringLiteral("FUNCAO"),   QStringLiteral("SUBFUNC"),
                             QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"),
                             QStringLiteral("RUBRICA")};
  return l;
}

// The names lerEGravarAnterior tests for. BRUB_ANT stands for three files read together, and it
// and BVER_ANT have no Layout.
const QStringList& itensAnterior() {
  static const QStringList l{QStringLiteral("BREC_ANT"), QStringLiteral("REC_ANT"),
                             QStringLiteral("BRUB_ANT"), QStringLiteral("BVER_ANT"),
                             QStringLiteral("BVMOVANT")};
  return l;
}

ResultadoImportacao importarAuxiliares(ConexaoFB& conexao, const DonoImportacao& dono, const QString& pasta,
                                       const QSet<QString>& marcados) {
  // Declared first and therefore destroyed last, so the turn is held until the transaction below
  // has ended.
  const ImportacaoUnica vez;
  if (!vez.obtida()) return {false, {}, {ImportacaoUnica::mensagem()}};
  ResultadoImportacao resultado;
  struct Lido {
    const Layout* layout;
    ArquivoLido arquivo;
  };
  std::vector<Lido> lidos;
  try {
    // Every ticked file is read and checked first: one that fails leaves every table as
    // it was (and the others are still checked, so that all faults are told at once).
    for (const Layout& layout : layoutsAuxiliares()) {
      if (!marcados.contains(QString::fromLatin1(layout.item))) continue;
      ResultadoArquivo falha;
      falha.item = QString::fromLatin1(layout.item);
      falha.arquivo = layout.arquivos.first();
      falha.tabela = QString::fromLatin1(layout.tabela);
      // Keeps the file contents for the second phase, so the rows written come from the same text
      // that was checked.
      Lido lido{&layout, {}};
      try {
        // A problem can come back as text or as an exception; both end in the same failure record
        // below, and the loop goes on to the next file.
        falha.erro =
            lerArquivo(pasta, layout.arquivos, dono, lido.arquivo, larguraDoLeiaute(layout.arquivos.first()));
        if (falha.erro.isEmpty()) {
          (void)converter(layout, lido.arquivo, dono, {});  // every line readable
          lidos.push_back(std::move(lido));
          continue;
        }
      } catch (const ErroMavik& e) {
        falha.arquivo = lido.arquivo.nome;
        falha.erro = QStringLiteral("Ocorreu erro na carga do arquivo : ") + imprimivel(falha.arquivo) +
                     QLatin1Char('\n') + e.mensagem();
      }
      resultado.ok = false;
      resultado.mensagens << falha.erro;
      resultado.arquivos.push_back(falha);
    }
    if (!resultado.ok) return resultado;

    // Then the rows whose key the owner does not have yet, all files in one transaction.
    TransacaoFB transacao(conexao);
    for (const Lido& lido : lidos) {
      // Converted a second time, now against the keys in the table. With ORGAO keys 2023/01 and
      // 2023/02 in the file and 2023/01 stored, one row is inserted.
      const Lote lote =
          converter(*lido.layout, lido.arquivo, dono, chavesExistentes(conexao, *lido.layout, dono));
      gravar(conexao, lote);
      resultado.arquivos.push_back(resultadoDe(lote));
    }
    transacao.confirmar();
  } catch (const ErroMavik& e) {
    resultado.ok = false;
    // The transaction object belongs to the try block and is already gone here. Files listed
    // before the error are cleared, since their rows were not confirmed.
    resultado.arquivos.clear();
    resultado.mensagens << (conflitoConcorrente(e.mensagem())
                                ? mensagemImportacaoConcorrente(QStringLiteral("dos arquivos auxiliares"),
                                                                dono, e.mensagem())
                                : e.mensagem());
  } catch (const CanceladoPeloUsuario&) {
    resultado = {false, {}, {CanceladoPeloUsuario::mensagem()}};
  }
  return resultado;
}

namespace {

ResultadoImportacao lerEGravarAnterior(ConexaoFB& conexao, const DonoImportacao& dono, const QString& pasta,
                                       const QSet<QString>& marcados) {
  ResultadoImportacao resultado;
  std::vector<Lote> lotes;
  const bool camara = dono.tipoEntidade == 2;
  // Records a failure without stopping, so that the remaining ticked files are still checked and
  // reported together.
  const auto falhar = [&](const QString& item, const QString& arquivo, const QString& erro) {
    ResultadoArquivo r;
    r.item = item;
    r.arquivo = arquivo;
    r.erro = erro;
    resultado.ok = false;
    resultado.mensagens << erro;
    resultado.arquivos.push_back(r);
  };

  // Every ticked file is read and checked before anything is deleted.
  const auto umPorLinha = [&](const Layout& layout) {
    // Declared outside the try so that the handler can still name the file.
    ArquivoLido lido;
    try {
      const QString erro =
          lerArquivo(pasta, layout.arquivos, dono, lido, larguraDoLeiaute(layout.arquivos.first()));
      if (!erro.isEmpty()) return falhar(QString::fromLatin1(layout.item), layout.arquivos.first(), erro);
      // No stored keys are passed, because the owner's rows are deleted before these are inserted;
      // only repeats within the file are dropped.
      lotes.push_back(converter(layout, lido, dono, {}));
    } catch (const ErroMavik& e) {
      falhar(QString::fromLatin1(layout.item), lido.nome, e.mensagem());
    }
  };
  if (!camara && marcados.contains(QStringLiteral("BREC_ANT"))) umPorLinha(layoutBrecAnt());
  if (!camara && marcados.contains(QStringLiteral("REC_ANT"))) umPorLinha(layoutRecAnt());
  if (marcados.contains(QStringLiteral("BRUB_ANT"))) {
    std::array<ArquivoLido, 3> lidos;
    const std::array<QString, 3> nomes{QStringLiteral("EMPENHO.TXT"), QStringLiteral("LIQUIDAC.TXT"),
                                       QStringLiteral("PAGAMENT.TXT")};
    // All three files are tried even after one fails, so each gets its own message, but the
    // commitments are built only when all were read.
    bool todos = true;
    for (size_t i = 0; i < 3; ++i) {
      const QString erro = lerArquivo(pasta, {nomes[i]}, dono, lidos[i], larguraDoLeiaute(nomes[i]));
      if (!erro.isEmpty()) {
        falhar(QStringLiteral("BRUB_ANT"), nomes[i], erro);
        todos = false;
      }
    }
    if (todos) {
      try {
        std::array<int, 3> usadas{};
        const auto linhas = lerBrub(dono, lidos[0], lidos[1], lidos[2], usadas);
        Lote lote = loteBrub(linhas, dono, lidos[0].nome);
        // From here the figure is lines used rather than commitments, the same measure as for the
        // two files below.
        lote.linhasUsadas = usadas[0];
        lotes.push_back(std::move(lote));
        // Settlements and payments are already summed into the commitment rows. These two batches
        // hold no records and serve to list the files in the result.
        for (size_t i = 1; i < 3; ++i) {
          Lote soLeitura;
          soLeitura.item = QStringLiteral("BRUB_ANT");
          soLeitura.arquivo = lidos[i].nome;
          soLeitura.tabela = QStringLiteral("MAVIK_BRUB_ANT");
          soLeitura.linhasUsadas = usadas[i];
          lotes.push_back(std::move(soLeitura));
        }
      } catch (const ErroMavik& e) {
        falhar(QStringLiteral("BRUB_ANT"), lidos[0].nome, e.mensagem());
      }
    }
  }
  if (marcados.contains(QStringLiteral("BVER_ANT"))) {
    ArquivoLido lido;
    try {
      const QString erro = lerArquivo(pasta, {QStringLiteral("BVER_ENC.TXT")}, dono, lido,
                                      larguraDoLeiaute(QStringLiteral("BVER_ENC")));
      if (erro.isEmpty())
        lotes.push_back(loteBver(lido, dono));
      else
        falhar(QStringLiteral("BVER_ANT"), QStringLiteral("BVER_ENC.TXT"), erro);
    } catch (const ErroMavik& e) {
      falhar(QStringLiteral("BVER_ANT"), lido.nome, e.mensagem());
    }
  }
  if (marcados.contains(QStringLiteral("BVMOVANT"))) umPorLinha(layoutBvmovant(dono.exercicio - 1));
  // Last exit before the database is changed: a single failed file leaves the owner's previous
  // rows in place.
  if (!resultado.ok) return resultado;

  // Then the owner's rows are replaced whole, or not at all.
  try {
    TransacaoFB transacao(conexao);
    std::vector<ResultadoArquivo> excluidas;
    // Runs through every table of the list, ticked or not, so a table whose item was not ticked
    // ends with no rows for this owner.
    for (const Exclusao& e : exclusoesAnterior(dono)) {
      ResultadoArquivo r;
      r.tabela = QString::fromLatin1(e.tabela);
      r.excluidas = contar(conexao, e);
      try {
        conexao.executar(e.sql, e.parametros);
      } catch (const ErroBanco& erro) {
        // The database text stays in the new message, so the outer handler can still examine it
        // with conflitoConcorrente.
        throw ErroBanco(QStringLiteral("Ocorreu erro na exclusão dos registros da tabela ") + r.tabela +
                        QLatin1Char('\n') + erro.mensagem());
      }
      excluidas.push_back(r);
    }
    for (const Lote& lote : lotes) {
      gravar(conexao, lote);
      ResultadoArquivo r = resultadoDe(lote);
      // Three batches share MAVIK_BRUB_ANT: if 40 rows were deleted, the commitment file reports
      // 40 and the other two report 0.
      for (ResultadoArquivo& ex : excluidas)
        if (ex.tabela == r.tabela) {
          r.excluidas = ex.excluidas;
          ex.excluidas = 0;  // told once, on the table's first file
        }
      resultado.arquivos.push_back(r);
    }
    transacao.confirmar();
  } catch (const ErroMavik& e) {
    resultado.ok = false;
    resultado.arquivos.clear();
    resultado.mensagens << (conflitoConcorrente(e.mensagem())
                                ? mensagemImportacaoConcorrente(
                                      QStringLiteral("dos arquivos do ano anterior"), dono, e.mensagem())
                                : e.mensagem());
  }
  return resultado;
}

}  // namespace

ResultadoImportacao importarAnterior(ConexaoFB& conexao, const DonoImportacao& dono, const QString& pasta,
                                     const QSet<QString>& marcados) {
  // Taken here, outside lerEGravarAnterior, so the turn lasts until that function has finished its
  // transaction, also when it leaves by an exception.
  const ImportacaoUnica vez;
  if (!vez.obtida()) return {false, {}, {ImportacaoUnica::mensagem()}};
  try {
    return lerEGravarAnterior(conexao, dono, pasta, marcados);
  } catch (const CanceladoPeloUsuario&) {
    // Whatever was read is dropped and the transaction, if begun, undone.
    ResultadoImportacao r;
    r.ok = false;
    r.mensagens << CanceladoPeloUsuario::mensagem();
    return r;
  }
}

// Deletes the same rows as the previous-year import, without loading new ones, and reports one
// entry per table with the count taken just before its delete.
ResultadoImportacao limparAnterior(ConexaoFB& conexao, const DonoImportacao& dono) {
  const ImportacaoUnica vez;
  if (!vez.obtida()) return {false, {}, {ImportacaoUnica::mensagem()}};
  ResultadoImportacao resultado;
  try {
    // All tables are cleared in one transaction: an error in a later one means that confirmar is
    // not reached for the earlier ones either.
    TransacaoFB transacao(conexao);
    for (const Exclusao& e : exclusoesAnterior(dono)) {
      ResultadoArquivo r;
      r.tabela = QString::fromLatin1(e.tabela);
      r.excluidas = contar(conexao, e);
      try {
        conexao.executar(e.sql, e.parametros);
      } catch (const ErroBanco& erro) {
        throw ErroBanco(QStringLiteral("Ocorreu erro na exclusão dos registros da tabela ") + r.tabela +
                        QLatin1Char('\n') + erro.mensagem());
      }
      resultado.arquivos.push_back(r);
    }
    transacao.confirmar();
  } catch (const ErroMavik& e) {
    resultado.ok = false;
    // Counts gathered before the error describe deletes that were not confirmed, so they are not
    // returned.
    resultado.arquivos.clear();
    resultado.mensagens << (conflitoConcorrente(e.mensagem())
                                ? mensagemImportacaoConcorrente(
                                      QStringLiteral("dos arquivos do ano anterior"), dono, e.mensagem())
                                : e.mensagem());
  }
  return resultado;
}

}  // namespace mavik
