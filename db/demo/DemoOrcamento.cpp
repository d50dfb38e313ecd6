// Budget registers of the demo: organs, units, classifications, economic classes,
// sources, the budget lines of every entity and its bank accounts. As in RS
// municipalities, the council is organ 01 (unit 0101) and the executive's bodies follow
// from 02, so that every entity has a court unit of its own.
#include "GeradorMovimento.h"

#include <QSet>

namespace mavik::demo::movimento {
namespace {

// Each row expands into one budget line per element in the ";" list and per character of the last
// field. That field is a run of one-digit indexes into kFontes, so "34" means sources 3 and 4. Row
// order matters: the first row of an organ names it, the first row of an entity gives its court
// unit, and linhasOrcamentarias() picks the rows at positions 9 and 10 by index.
const Acao kAcoes[] = {
    {1, 1, "02", "01", "GABINETE DO PREFEITO", "04", "122", "0001", "2001",
     "MANUTENÇÃO DO GABINETE DO PREFEITO", "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.39", "0"},
    {1, 1, "03", "01", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO", "04", "122", "0001", "2002",
     "MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO",
     "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.36;3.3.90.39;4.4.90.52", "0"},
    {1, 1, "04", "01", "SECRETARIA MUNICIPAL DA FAZENDA", "04", "123", "0001", "2003",
     "GESTÃO TRIBUTÁRIA E FINANCEIRA", "3.1.90.11;3.3.90.30;3.3.90.39", "0"},
    {1, 1, "05", "01", "ENSINO FUNDAMENTAL", "12", "361", "0010", "2010", "MANUTENÇÃO DO ENSINO FUNDAMENTAL",
     "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.39;4.4.90.52", "12"},
    {1, 1, "05", "02", "EDUCAÇÃO INFANTIL", "12", "365", "0010", "2011",
     "MANUTENÇÃO DA EDUCAÇÃO INFANTIL - CRECHES", "3.1.90.11;3.3.90.30;3.3.90.39", "12"},
    {1, 1, "05", "01", "ENSINO FUNDAMENTAL", "12", "361", "0010", "1012", "AMPLIAÇÃO DE ESCOLAS MUNICIPAIS",
     "4.4.90.51", "51"},
    {1, 1, "06", "01", "FUNDO MUNICIPAL DE SAÚDE", "10", "301", "0020", "2020", "ATENÇÃO BÁSICA À SAÚDE",
     "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.36;3.3.90.39;4.4.90.52", "34"},
    {1, 1, "07", "01", "SECRETARIA MUNICIPAL DE OBRAS", "15", "451", "0030", "1030",
     "PAVIMENTAÇÃO DE VIAS URBANAS", "4.4.90.51", "05"},
    {1, 1, "07", "01", "SECRETARIA MUNICIPAL DE OBRAS", "26", "782", "0030", "2031",
     "CONSERVAÇÃO DE ESTRADAS VICINAIS", "3.1.90.11;3.3.90.30;3.3.90.39", "0"},
    {1, 1, "08", "01", "SECRETARIA MUNICIPAL DE AGRICULTURA", "20", "606", "0040", "2040",
     "APOIO AO PEQUENO PRODUTOR RURAL", "3.3.90.30;3.3.90.39", "0"},
    {1, 1, "09", "01", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL", "08", "244", "0050", "2050",
     "PROTEÇÃO SOCIAL BÁSICA", "3.1.90.11;3.3.90.30;3.3.90.36", "0"},
    {2, 2, "01", "01", "CÂMARA MUNICIPAL DE VEREADORES", "01", "031", "0002", "2100",
     "MANUTENÇÃO DA CÂMARA DE VEREADORES", "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.39;4.4.90.52", "0"},
    {3, 1, "10", "01", "FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES", "09", "272", "0060", "2060",
     "PAGAMENTO DE APOSENTADORIAS E PENSÕES", "3.1.90.01;3.1.90.03", "6"},
    {3, 1, "10", "01", "FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES", "09", "122", "0060", "2061",
     "ADMINISTRAÇÃO DO RPPS", "3.1.90.11;3.3.90.30;3.3.90.39", "6"},
    {4, 1, "11", "01", "SERVIÇO AUTÔNOMO MUNICIPAL DE ÁGUA E ESGOTO", "17", "512", "0070", "2070",
     "OPERAÇÃO DO SISTEMA DE ÁGUA E ESGOTO", "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.39;4.4.90.51;4.4.90.52",
     "7"},
};

// Looked up by subdivision code alone, whatever the element. An entry whose name starts with
// "DESDOBRAMENTO" counts as unnamed: cadastros() then keeps the element's own name for that
// subdivision.
const char* const kDesdobroNomes[][2] = {
    {"01", "DESDOBRAMENTO 01"},
    {"02", "DESDOBRAMENTO 02"},
    {"03", "DESDOBRAMENTO 03"},
    {"05", "DESDOBRAMENTO 05"},
    {"06", "DESDOBRAMENTO 06"},
    {"07", "GÊNEROS DE ALIMENTAÇÃO"},
    {"15", "DESDOBRAMENTO 15"},
    {"16", "MATERIAL DE EXPEDIENTE"},
    {"17", "MANUTENÇÃO DE SOFTWARE"},
    {"22", "MATERIAL DE LIMPEZA E PRODUTOS DE HIGIENIZAÇÃO"},
    {"31", "DESDOBRAMENTO 31"},
    {"33", "EQUIPAMENTOS PARA ÁUDIO, VÍDEO E FOTO"},
    {"35", "EQUIPAMENTOS DE PROCESSAMENTO DE DADOS"},
    {"39", "MATERIAL PARA MANUTENÇÃO DE VEÍCULOS"},
    {"42", "MOBILIÁRIO EM GERAL"},
    {"43", "SERVIÇOS DE ENERGIA ELÉTRICA"},
    {"91", "OBRAS EM ANDAMENTO"},
    {"92", "INSTALAÇÕES"},
};

// The official names of the functions and sub-functions the actions use.
const char* const kFuncoes[][2] = {
    {"01", "LEGISLATIVA"},        {"04", "ADMINISTRAÇÃO"}, {"08", "ASSISTÊNCIA SOCIAL"},
    {"09", "PREVIDÊNCIA SOCIAL"}, {"10", "SAÚDE"},         {"12", "EDUCAÇÃO"},
    {"15", "URBANISMO"},          {"17", "SANEAMENTO"},    {"20", "AGRICULTURA"},
    {"26", "TRANSPORTE"},
};
const char* const kSubfuncoes[][2] = {
    {"031", "AÇÃO LEGISLATIVA"},
    {"122", "ADMINISTRAÇÃO GERAL"},
    {"123", "ADMINISTRAÇÃO FINANCEIRA"},
    {"244", "ASSISTÊNCIA COMUNITÁRIA"},
    {"272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO"},
    {"301", "ATENÇÃO BÁSICA"},
    {"361", "ENSINO FUNDAMENTAL"},
    {"365", "EDUCAÇÃO INFANTIL"},
    {"451", "INFRA-ESTRUTURA URBANA"},
    {"512", "SANEAMENTO BÁSICO URBANO"},
    {"606", "EXTENSÃO RURAL"},
    {"782", "TRANSPORTE RODOVIÁRIO"},
};

// Taking the table by reference to an array lets N be deduced, so rows can be added to a table
// without keeping a count.
template <size_t N>
QString nomeDoCodigo(const char* const (&tabela)[N][2], const char* codigo) {
  for (const auto& par : tabela)
    if (qstrcmp(par[0], codigo) == 0) return QString::fromUtf8(par[1]);
  // An unlisted code comes back as its own name, so a new action with an unknown function still
  // gets a non-empty NOME.
  return QString::fromUtf8(codigo);
}

}  // namespace

// Derives the registers from kAcoes, kElementos and kFontes inside one transaction, confirmed
// after the last insert. The actions repeat organs, units and programs, so each register has a set
// of the codes already written.
void Gerador::cadastros() {
  TransacaoFB t(c_);
  // These sets live only for this call and know nothing of rows already in the tables; a second
  // run would issue the same inserts again.
  QSet<QString> orgaos, unidades, funcoes, subfuncoes, programas, projativs;
  for (const Acao& a : kAcoes) {
    // The power is part of the key because an organ is identified by PODER and ORGAO together:
    // power 1 with organ "02" gives "102". The organ takes the unit name of its first row, so
    // organ 05 is named after unit 01.
    const QString chaveOrgao = QString::number(a.poder) + s(a.orgao);
    if (!orgaos.contains(chaveOrgao)) {
      orgaos.insert(chaveOrgao);
      executar(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, DB) VALUES (?, ?, ?, 0)"),
               {a.poder, s(a.orgao), s(a.nomeUnidade)});
    }
    // Two digits each of power, organ and unit: power 1, organ "05", unit "02" gives "010502".
    // linhasOrcamentarias() builds the same string for DESDIS.CODLO, so the two must change
    // together.
    const QString codlo =
        QStringLiteral("%1").arg(a.poder, 2, 10, QLatin1Char('0')) + s(a.orgao) + s(a.unidade);
    if (!unidades.contains(codlo)) {
      unidades.insert(codlo);
      executar(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, DB) "
                              "VALUES (?, ?, ?, ?, ?, ?, 0)"),
               {a.poder, s(a.orgao), s(a.unidade), s(a.nomeUnidade), codlo,
                a.poder == 2 ? QStringLiteral("02") : QStringLiteral("01")});
    }
    // Inserts a code once and ignores later repeats, so the first action to use a code decides its
    // name. Table and column names cannot be bound as parameters, hence the arg() into the SQL
    // text; the values are still bound.
    auto registro = [&](QSet<QString>& feitos, const QString& tabela, const QString& coluna,
                        const char* codigo, const QString& nome) {
      if (feitos.contains(s(codigo))) return;
      feitos.insert(s(codigo));
      executar(QStringLiteral("INSERT INTO %1 (%2, NOME, DB) VALUES (?, ?, 0)").arg(tabela, coluna),
               {s(codigo), nome});
    };
    registro(funcoes, QStringLiteral("TABFUNCAO"), QStringLiteral("FUNCAO"), a.funcao,
             nomeDoCodigo(kFuncoes, a.funcao));
    registro(subfuncoes, QStringLiteral("TABSUBFUNCAO"), QStringLiteral("SUBFUNCAO"), a.subfuncao,
             nomeDoCodigo(kSubfuncoes, a.subfuncao));
    // A program is named after the unit of the first action that uses it: "0010" becomes "PROGRAMA
    // 0010 - ENSINO FUNDAMENTAL", although the infant education unit shares it.
    registro(programas, QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA"), a.programa,
             QStringLiteral("PROGRAMA ") + s(a.programa) + QStringLiteral(" - ") + s(a.nomeUnidade));
    registro(projativs, QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV"), a.projativ, s(a.nomeAcao));
  }
  // A secretariat created this year, still without any budget line.
  executar(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, DB) VALUES (1, '12', ?, 0)"),
           {QStringLiteral("SECRETARIA MUNICIPAL DE TURISMO")});
  // '011201' is the same layout as codlo written out: power 01, organ 12, unit 01. Organ 12 is not
  // entered in the sets above, so an action added to kAcoes under that organ would insert it
  // twice.
  executar(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, DB) "
                          "VALUES (1, '12', '01', ?, '011201', '01', 0)"),
           {QStringLiteral("SECRETARIA MUNICIPAL DE TURISMO")});
  // An expense code withdrawn from use: never offered to a commitment, never reported.
  executar(
      QStringLiteral("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, "
                     "TIPO_CAT, VALIDO, DB) VALUES ('3.3.90.95.00', '3', '3', '90', '95', '00', ?, 'S', "
                     "'N', 0)"),
      {QStringLiteral("INDENIZAÇÃO PELA EXECUÇÃO DE TRABALHOS DE CAMPO (DESATIVADO)")});
  // Each element yields one 'S' row with subdivision "00", then an 'A' row for each of its
  // subdivisions, all valid ('S' in VALIDO), unlike the withdrawn code above.
  for (const Elemento& e : kElementos) {
    const QStringList p = s(e.catec).split(QLatin1Char('.'));
    executar(
        QStringLiteral("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, "
                       "TIPO_CAT, VALIDO, DB) VALUES (?, ?, ?, ?, ?, '00', ?, 'S', 'S', 0)"),
        {s(e.catec) + QStringLiteral(".00"), p[0], p[1], p[2], p[3], s(e.nome)});
    for (const QString& d : partes(e.desdobros)) {
      QString nome = s(e.nome);
      // Starts from the element's name and replaces it only when the table holds a real name for
      // the code. Code "16" becomes "MATERIAL DE EXPEDIENTE", while "01" keeps the element's name.
      for (const auto& dn : kDesdobroNomes)
        if (d == QLatin1String(dn[0]) && !QString::fromUtf8(dn[1]).startsWith(QLatin1String("DESDOBRAMENTO")))
          nome = s(dn[1]);
      executar(
          QStringLiteral("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                         "NOME, TIPO_CAT, VALIDO, DB) VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 'S', 0)"),
          {s(e.catec) + QLatin1Char('.') + d, p[0], p[1], p[2], p[3], d, nome});
    }
  }
  // Both tables are keyed by the same code but are tracked apart. When several sources share a
  // foninduso, the first one supplies the description and, in VINCODIGO, the FONTE_STN.
  QSet<QString> fonindusos, vinculos;
  for (const Fonte& f : kFontes) {
    if (!fonindusos.contains(s(f.foninduso))) {
      fonindusos.insert(s(f.foninduso));
      executar(QStringLiteral("INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO, DB) VALUES (?, ?, 0)"),
               {s(f.foninduso), s(f.descricao)});
    }
    if (!vinculos.contains(s(f.foninduso))) {
      vinculos.insert(s(f.foninduso));
      // Group '001' with the foninduso as code is the pair that the budget lines later store in
      // VINGRUPO and VINCODIGO, so both sides must keep this convention.
      executar(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, DESCRICAO, FONTE_STN, DB) "
                              "VALUES ('001', ?, ?, ?, 0)"),
               {s(f.foninduso), s(f.descricao), s(f.fonteStn)});
    }
  }
  t.confirmar();
}

// Writes the DESDIS rows in three passes: the budget law's lines, the two credit lines, then the
// extra-budgetary lines. A single `ficha` counter runs through all of them and across entities, so
// a line number identifies one row in the whole demo. The first two passes also fill `linhas_`,
// which razaoDoAno() reads for appropriations and decree alterations.
void Gerador::linhasOrcamentarias() {
  TransacaoFB t(c_);
  int ficha = 0;
  for (const Acao& a : kAcoes) {
    const QString codlo =
        QStringLiteral("%1").arg(a.poder, 2, 10, QLatin1Char('0')) + s(a.orgao) + s(a.unidade);
    // Function, sub-function, program and action joined by dots, for example "12.361.0010.2010".
    // It is not a DESDIS column; it is kept only in the Linha.
    const QString cfpro = s(a.funcao) + QLatin1Char('.') + s(a.subfuncao) + QLatin1Char('.') + s(a.programa) +
                          QLatin1Char('.') + s(a.projativ);
    const QString fontes = s(a.fontes);
    for (const QString& cat : partes(a.elementos)) {
      // Each code in an action's element list needs a matching row in kElementos, because `el` is
      // dereferenced further down.
      const Elemento* el = nullptr;
      for (const Elemento& e : kElementos)
        if (cat == QLatin1String(e.catec)) el = &e;
      for (QChar fc : fontes) {
        // One character is one index, which limits the scheme to ten sources; the digit must also
        // have a row in kFontes.
        const int fi = fc.digitValue();
        // Agreement money goes only to 4.4 elements and FUNDEB only to elements flagged as
        // `pessoal`. Both tests come before the counter moves, so a skipped combination leaves no
        // gap in the line numbers.
        if (fi == F_CONVENIO && !cat.startsWith(QLatin1String("4.4"))) continue;
        if (fi == F_FUNDEB && !el->pessoal) continue;
        const Fonte& f = kFontes[fi];
        const QStringList p = cat.split(QLatin1Char('.'));
        const int nFicha = ++ficha;
        // In centavos: a draw of 50 at scale 1 gives 5,000,000, that is R$ 50,000.00, and a draw
        // of 4000 gives R$ 4,000,000.00. The cast comes before the products so that a larger scale
        // does not overflow an int.
        const qint64 dotacao = static_cast<qint64>(sorteio(50, 4000)) * 100000 * escala_;
        // Values are bound by position, so the column list and the value list must change
        // together. A complement of "0000" is stored as NULL in FONRO but kept as "0000" in
        // COMPFR_STN.
        executar(
            QStringLiteral(
                "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, FONINDUSO, "
                "FONRO, FONTE_STN, COMPFR_STN, VINGRUPO, VINCODIGO, DESCRICAO, DOTAC, DB) "
                "VALUES (?, ?, 'N', NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '001', ?, ?, "
                "?, 0)"),
            {nFicha,
             a.empresa,
             a.poder,
             s(a.orgao),
             s(a.unidade),
             codlo,
             s(a.funcao),
             s(a.subfuncao),
             s(a.programa),
             s(a.projativ),
             p[0],
             p[1],
             p[2],
             p[3],
             cat,
             s(f.foninduso),
             QString::fromLatin1(f.compfr) == QLatin1String("0000") ? nulo() : QVariant(s(f.compfr)),
             s(f.fonteStn),
             s(f.compfr),
             s(f.foninduso),
             s(el->nome),
             dinheiro(dotacao)});
        // The empty last field marks a line of the budget law. Other code refers to lines by their
        // position in `linhas_`, so entries may be appended but not reordered or removed.
        linhas_.push_back({nFicha, a.empresa, &a, el, fi, codlo, cfpro, dotacao, {}});
      }
    }
  }
  // Two lines of the city hall that the budget law did not have: one opened by a special
  // credit (equipment for agriculture), one by an extraordinary credit (emergency
  // services of social assistance). Both start without appropriation; their amounts come
  // from the decrees.
  if (temEntidade(1)) {
    // `acao` and `elemento` are positions in kAcoes and kElementos. Position 9 is agriculture and
    // 10 is social assistance, so a row inserted before them would move the credits to another
    // action.
    const struct {
      int acao;
      int elemento;
      const char* credito;
      const char* descricao;
    } creditos[] = {{9, 8, "ES", "CRÉDITO ESPECIAL - EQUIPAMENTOS AGRÍCOLAS"},
                    {10, 6, "EX", "CRÉDITO EXTRAORDINÁRIO - SITUAÇÃO DE EMERGÊNCIA"}};
    for (const auto& cr : creditos) {
      const Acao& a = kAcoes[cr.acao];
      const Elemento* el = &kElementos[cr.elemento];
      const Fonte& f = kFontes[F_LIVRE];
      const QString codlo =
          QStringLiteral("%1").arg(a.poder, 2, 10, QLatin1Char('0')) + s(a.orgao) + s(a.unidade);
      const QString cfpro = s(a.funcao) + QLatin1Char('.') + s(a.subfuncao) + QLatin1Char('.') +
                            s(a.programa) + QLatin1Char('.') + s(a.projativ);
      const QStringList p = s(el->catec).split(QLatin1Char('.'));
      const int nFicha = ++ficha;
      // Here entity 1, the null FONRO and the zero DOTAC are written into the SQL, and CREDITO is
      // filled as well.
      executar(QStringLiteral(
                   "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                   "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, FONINDUSO, "
                   "FONRO, FONTE_STN, COMPFR_STN, VINGRUPO, VINCODIGO, DESCRICAO, DOTAC, CREDITO, DB) "
                   "VALUES (?, 1, 'N', NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, '001', ?, "
                   "?, 0, ?, 0)"),
               {nFicha,        a.poder,        s(a.orgao),     s(a.unidade),    codlo,
                s(a.funcao),   s(a.subfuncao), s(a.programa),  s(a.projativ),   p[0],
                p[1],          p[2],           p[3],           s(el->catec),    s(f.foninduso),
                s(f.fonteStn), s(f.compfr),    s(f.foninduso), s(cr.descricao), s(cr.credito)});
      // The zero appropriation keeps this line out of the opening postings in razaoDoAno(), and
      // the credit code selects the ledger account of its decree alterations.
      linhas_.push_back({nFicha, 1, &a, el, F_LIVRE, codlo, cfpro, 0, s(cr.credito)});
    }
  }
  // The extra-budgetary accounts the ledger moves: each entity's account per court code,
  // pointed to by its extra-budgetary budget line.
  const struct {
    // Position 0 is tied to the third line of the `extras` table below; positions 1 to 3 are
    // written by the last pass over the entities. The court code goes to EXTRA and the nine-digit
    // code to DESDIS.
    const char* balcoTce;
    const char* balco;
    const char* nome;
  } contasExtra[] = {{conta::kInssRetido, "218810101", "INSS RETIDO NA FONTE"},
                     {conta::kIssRetido, "218810301", "ISS RETIDO NA FONTE"},
                     {conta::kCaucoes, "218810801", "DEPÓSITOS DE CAUÇÕES"},
                     {conta::kAdiantamentos, "113810100", "ADIANTAMENTOS CONCEDIDOS A SERVIDORES"}};
  int extra = 0;
  auto contaExtra = [&](int empresa, int i) {
    executar(
        QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO, BALCO_TCE, DB) VALUES (?, ?, ?, ?, 0)"),
        {++extra, empresa, s(contasExtra[i].nome), s(contasExtra[i].balcoTce)});
    return extra;
  };
  // Lines marked 'S' carry no organ, function or expense category and no appropriation.
  // `fichaExtra` is the EXTRA number they point to, or null for the carried-over commitments.
  auto linhaExtra = [&](int empresa, const QString& balco, const QString& nome, const QVariant& fichaExtra) {
    const int nFicha = ++ficha;
    executar(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, VINGRUPO, VINCODIGO, DESCRICAO, "
                       "DOTAC, DB, FICHA_EXTRA) VALUES (?, ?, 'S', ?, '001', '0001', ?, 0, 0, ?)"),
        {nFicha, empresa, balco, nome, fichaExtra});
    return nFicha;
  };
  for (const EntidadeMovimento& e : entidades_) {
    const struct {
      const char* balco;
      const char* nome;
    } extras[] = {{"321100000", "RESTOS A PAGAR NÃO PROCESSADOS"},
                  {"321200000", "RESTOS A PAGAR PROCESSADOS"},
                  {"218810101", "INSS RETIDO NA FONTE"}};
    // The suite's reading of the carried-over lines: 3211 holds what was not yet
    // liquidated (liquidated, and so reported, this year), 3212 what was liquidated last year.
    for (int i = 0; i < 3; ++i) {
      // The argument is evaluated before the call, so the EXTRA row is inserted ahead of the
      // budget line that points to it. Only the INSS line has one.
      const int nFicha = linhaExtra(e.codigo, s(extras[i].balco), s(extras[i].nome),
                                    i == 2 ? contaExtra(e.codigo, 0) : nulo());
      if (i == 0) fichaNaoProcessados_[e.codigo] = nFicha;
      if (i == 1) fichaProcessados_[e.codigo] = nFicha;
    }
    // Court budget unit of the entity: its first organ and unit.
    for (const Acao& a : kAcoes)
      if (a.empresa == e.codigo) {
        // With the present table this gives "0201" for entity 1, "0101" for 2, "1001" for 3 and
        // "1101" for 4. The same value is kept in `unidadeTce_`.
        executar(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = ? WHERE EMPRESA = ?"),
                 {s(a.orgao) + s(a.unidade), e.codigo});
        unidadeTce_[e.codigo] = s(a.orgao) + s(a.unidade);
        break;
      }
  }
  // The other extra-budgetary accounts' lines come after every entity's first three, so
  // that those keep their numbers.
  for (const EntidadeMovimento& e : entidades_)
    for (int i = 1; i < 4; ++i)
      linhaExtra(e.codigo, s(contasExtra[i].balco), s(contasExtra[i].nome), contaExtra(e.codigo, i));
  // The credit lines are left to the decrees: the year's commitments go to the budget law's lines.
  for (const Linha& l : linhas_)
    if (l.credito.isEmpty()) linhasDaEmpresa_[l.empresa].push_back(static_cast<int>(&l - linhas_.data()));
  t.confirmar();
}

// Registers the bank accounts of the entities present and fills `contas_`, which contaDaFonte()
// searches and aberturas() uses for the first year's cash.
void Gerador::contasBancarias() {
  TransacaoFB t(c_);
  // Order matters within an entity: its first account is the fallback of contaDaFonte(), and of
  // the two RPPS accounts of entity 3 that function returns the first.
  const struct {
    int empresa;
    int fonte;
    const char* banco;
    const char* nome;
  } contas[] = {{1, F_LIVRE, "041", "BANRISUL - MOVIMENTO LIVRE"},
                {1, F_MDE, "104", "CAIXA - MDE"},
                {1, F_FUNDEB, "001", "BANCO DO BRASIL - FUNDEB"},
                {1, F_ASPS, "001", "BANCO DO BRASIL - SAÚDE ASPS"},
                {1, F_SUS, "104", "CAIXA - FUNDO MUNICIPAL DE SAÚDE - SUS"},
                {1, F_CONVENIO, "001", "BANCO DO BRASIL - CONVÊNIO FNDE"},
                {2, F_LIVRE, "001", "BANCO DO BRASIL - CÂMARA"},
                {3, F_RPPS, "041", "BANRISUL - FAPS"},
                {3, F_RPPS, "104", "CAIXA - FAPS APLICAÇÕES"},
                {4, F_AUTARQUIA, "041", "BANRISUL - SAMAE"}};
  int n = 0;
  for (const auto& cb : contas) {
    if (!temEntidade(cb.empresa)) continue;
    // Counted after the entity test, so account numbers stay consecutive when an entity is left
    // out.
    ++n;
    // Account 1 gives "1111119010000". The number inside the code gives each bank account a ledger
    // account of its own; its two digits have room for 99.
    const QString balcoTce =
        QStringLiteral("1111119%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("0000");
    const Fonte& f = kFontes[cb.fonte];
    executar(
        QStringLiteral(
            "INSERT INTO DESCON (CONTA, CONTAC, NOME, BANCO, AGENCIA, EMPRESA, BALCO, BALCO_TCE, DB) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {n, QStringLiteral("%1.%2-%3").arg(sorteio(10, 99)).arg(sorteio(100000, 999999)).arg(sorteio(0, 9)),
         s(cb.nome), s(cb.banco), QStringLiteral("%1").arg(sorteio(100, 9999), 4, 10, QLatin1Char('0')),
         cb.empresa, QStringLiteral("1111101%1").arg(n, 2, 10, QLatin1Char('0')), balcoTce});
    // One detail row per account, carrying its single source and the same court code as DESCON.
    executar(
        QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, FONCODIGO, FONTE_STN, "
                       "COMPFR_STN, BALCO_TCE, BALCO_KLOV, DB) VALUES (NULL, ?, 1, ?, ?, ?, ?, ?, 0)"),
        {n, s(f.foninduso), s(f.fonteStn), s(f.compfr), balcoTce,
         QStringLiteral("3111001%1").arg(n, 2, 10, QLatin1Char('0'))});
    contas_.push_back({n, cb.empresa, cb.fonte, balcoTce});
    contasPlano_.insert(balcoTce, s(cb.nome));
  }
  if (temEntidade(1)) {
    // Judicial deposits held in a bank account of their own: an account of the kind the
    // cash-account file leaves out, with postings in the year. Not among `contas_`, so no
    // payment or receipt goes through it.
    ++n;
    const Fonte& f = kFontes[F_LIVRE];
    // The ledger account is the fixed constant that razaoDoAno() debits for the court order, not
    // one derived from `n`. Staying out of `contas_` also means that no opening cash is drawn for
    // it.
    executar(QStringLiteral(
                 "INSERT INTO DESCON (CONTA, CONTAC, NOME, BANCO, AGENCIA, EMPRESA, BALCO, BALCO_TCE, DB) "
                 "VALUES (?, ?, ?, '001', '0810', 1, ?, ?, 0)"),
             {n, QStringLiteral("77.123456-0"), QStringLiteral("BANCO DO BRASIL - DEPÓSITOS JUDICIAIS"),
              QStringLiteral("1111101%1").arg(n, 2, 10, QLatin1Char('0')), s(conta::kDepositosJudiciais)});
    executar(
        QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, FONCODIGO, FONTE_STN, "
                       "COMPFR_STN, BALCO_TCE, BALCO_KLOV, DB) VALUES (NULL, ?, 1, ?, ?, ?, ?, ?, 0)"),
        {n, s(f.foninduso), s(f.fonteStn), s(f.compfr), s(conta::kDepositosJudiciais),
         QStringLiteral("3111001%1").arg(n, 2, 10, QLatin1Char('0'))});
    contasPlano_.insert(s(conta::kDepositosJudiciais), QStringLiteral("DEPÓSITOS JUDICIAIS"));
  }
  t.confirmar();
}

bool Gerador::temEntidade(int codigo) const {
  for (const EntidadeMovimento& e : entidades_)
    if (e.codigo == codigo) return true;
  return false;
}

// Prefers the account of the requested source, then the entity's first account, and last the first
// account of all, so `contas_` must not be empty. Asking for F_MDE in entity 2 returns its F_LIVRE
// account, which is why razaoDoAno() takes the source from the returned account. The reference
// points into `contas_`, so accounts must be registered before it is held.
const ContaBanco& Gerador::contaDaFonte(int empresa, int fonte) const {
  const ContaBanco* primeira = nullptr;
  for (const ContaBanco& cb : contas_) {
    if (cb.empresa != empresa) continue;
    if (!primeira) primeira = &cb;
    if (cb.fonte == fonte) return cb;
  }
  return primeira ? *primeira : contas_.front();
}

}  // namespace mavik::demo::movimento
