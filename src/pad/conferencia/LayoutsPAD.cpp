/*
 * Builds the table of record layouts once and answers lookups against it: a file by name, a field
 * by name, and the amount a field holds in a given line. Small helpers assemble the field lists,
 * the builder gathers them into one revision, and that revision is kept for the life of the
 * program, so the pointers handed out stay good. Positions are absolute and count from 1; in each
 * table the fields follow one another without gaps, and the last one ends at the record's full
 * width. Amounts are read as cents and scaled to the money type's four decimals.
 */
#include "pad/conferencia/LayoutsPAD.h"

#include "pad/conferencia/LeituraArquivoPAD.h"

#include <limits>

namespace mavik::conferencia {

namespace {

using T = TipoCampo;
using Campos = std::vector<CampoLayout>;

// One-letter kinds keep the tables below readable as columns. Going through T also keeps the kind
// Valor apart from the money type of the same name, which the amount functions further down
// return.
constexpr T N = T::Numerico, A = T::Texto, V = T::Valor, S = T::Sinal, VS = T::ValorSinalizado, D = T::Data,
            B = T::Brancos, Z = T::Zeros;

// Fields repeated once per month or bimester: "<prefixo><sufixo>" at consecutive places.
void repetir(Campos& campos, const QString& prefixo, const QStringList& sufixos, int inicio, int largura,
             T tipo) {
  // The start is a by-value copy moved on by one width per suffix, so the caller gets no next
  // position back and must write the following start itself. With start 25, width 13 and the
  // twelve months, JAN lies at 25, FEV at 38 and DEZ at 168 to 180; the next field belongs at 181.
  for (const QString& s : sufixos) {
    campos.push_back({prefixo + s, inicio, largura, tipo});
    inicio += largura;
  }
}

// The order is the order of the columns in the record: a month's place in this list decides its
// position, so reordering it would silently attach the wrong month to each amount.
const QStringList kMeses = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"),
                            QStringLiteral("ABR"), QStringLiteral("MAI"), QStringLiteral("JUN"),
                            QStringLiteral("JUL"), QStringLiteral("AGO"), QStringLiteral("SET"),
                            QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
const QStringList kBimestres = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};

// The classification of an allocation, as EMPENHO, BAL_DESP and BRUB_ANT begin.
Campos classificacao() {
  // Takes up positions 1 to 21, so whatever is joined to it starts at 22. It already uses the name
  // ZEROS_1, which is why EMPENHO and BAL_DESP number their own zero fields from ZEROS_2.
  return {{"ORGAO", 1, 2, N},     {"UNIDADE", 3, 2, N},  {"FUNCAO", 5, 2, N},   {"SUBFUNCAO", 7, 3, N},
          {"PROGRAMA", 10, 4, N}, {"ZEROS_1", 14, 3, Z}, {"PROJATIV", 17, 5, N}};
}

// Only appends: the positions in the second list are not shifted, so they must already be absolute
// positions in the whole record.
Campos juntar(Campos a, const Campos& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Shared by three files. The flag changes two things: the kind of the two movement fields, and
// whether the tail after position 257 exists. The four balance fields stay unsigned in both forms.
Campos balancete(bool anterior) {
  // BVER_ANT is the first 257 positions of a trial-balance line; its movement is signed.
  Campos c = {{"CONTA", 1, 20, N},
              {"UNIORCAM", 21, 4, N},
              {"SALDO_ANTERIOR_DEBITO", 25, 13, V},
              {"SALDO_ANTERIOR_CREDITO", 38, 13, V},
              {"DEBITO", 51, 13, anterior ? VS : V},
              {"CREDITO", 64, 13, anterior ? VS : V},
              {"SALDO_ATUAL_DEBITO", 77, 13, V},
              {"SALDO_ATUAL_CREDITO", 90, 13, V},
              {"TITULO", 103, 148, A},
              {"TIPO", 251, 1, A},
              {"NIVEL", 252, 2, A},
              {"BRANCO_1", 254, 1, B},
              {"ESCRITURACAO", 255, 1, A},
              {"GRUPO", 256, 1, A},
              {"ISF", 257, 1, A}};
  // Five fields of four places, 258 to 277, which bring the record from 257 to the 277 declared
  // for BAL_VER and BVER_ENC.
  if (!anterior)
    c = juntar(c, {{"ZEROS_1", 258, 4, Z},
                   {"ZEROS_2", 262, 4, Z},
                   {"FONTE_RECURSO", 266, 4, N},
                   {"COMPLEMENTO_FONTE_RECURSO", 270, 4, N},
                   {"ZEROS_3", 274, 4, Z}});
  return c;
}

// The accepted widths are given apart from the fields and nothing here compares the two. Whoever
// edits a table must keep them in step: the last field of EMPENHO starts at 738 and is 4 wide, so
// it ends at 738 + 4 - 1 = 741, the declared width.
LayoutArquivo layout(const char* nome, std::vector<int> larguras, Campos campos, int cabecalho = 118,
                     QStringList outros = {}) {
  LayoutArquivo l;
  l.arquivo = QString::fromLatin1(nome);
  l.outrosNomes = std::move(outros);
  l.larguraCabecalho = cabecalho;
  l.larguras = std::move(larguras);
  l.campos = std::move(campos);
  return l;
}

RevisaoLayouts construirVigentes() {
  RevisaoLayouts r;
  r.nome = QStringLiteral("vigente");
  // A reference into the revision being returned, so each push_back below fills it directly. The
  // order of the entries matters only if two of them share a file name, as the lookup takes the
  // first match.
  auto& a = r.arquivos;

  // VALOR covers 66 to 78 and SINAL stands at 79, directly after it. That adjacency is what lets
  // valorDoCampo find the sign; a field put between the two would leave the amount without it.
  a.push_back(layout("EMPENHO", {741},
                     juntar(classificacao(), {{"RUBRICA", 22, 15, N},
                                              {"FONTE", 37, 4, N},
                                              {"FONTE_CONTRAPARTIDA", 41, 4, N},
                                              {"EMPENHO", 45, 13, N},
                                              {"DATA", 58, 8, D},
                                              {"VALOR", 66, 13, V},
                                              {"SINAL", 79, 1, S},
                                              {"CREDOR", 80, 10, N},
                                              {"BRANCOS_1", 90, 165, B},
                                              {"CARACTERISTICA_PECULIAR", 255, 3, N},
                                              {"BRANCOS_2", 258, 2, B},
                                              {"REGISTRO_PRECO", 260, 1, A},
                                              {"BRANCOS_3", 261, 20, B},
                                              {"NR_LICITACAO", 281, 20, N},
                                              {"ANO_LICITACAO", 301, 4, N},
                                              {"HISTORICO", 305, 400, A},
                                              {"MODALIDADE", 705, 3, A},
                                              {"LEGISLACAO", 708, 2, N},
                                              {"CLASSE_DESPESA", 710, 1, A},
                                              {"LICITACAO_COMPARTILHADA", 711, 1, A},
                                              {"CNPJ_COMPARTILHADA", 712, 14, N},
                                              {"COMPLEMENTO_RECURSO_VINCULADO", 726, 4, N},
                                              {"FONTE_RECURSO", 730, 4, N},
                                              {"COMPLEMENTO_FONTE_RECURSO", 734, 4, N},
                                              {"ZEROS_2", 738, 4, Z}})));
  // The commitment number has 13 digits here, in PAGAMENT and in EMPENHO, but starts at 1 in the
  // first two and at 45 in EMPENHO. The sign at 55 again follows its amount directly.
  a.push_back(layout("LIQUIDAC", {709},
                     {{"EMPENHO", 1, 13, N},
                      {"LIQUIDACAO", 14, 20, N},
                      {"DATA", 34, 8, D},
                      {"VALOR", 42, 13, V},
                      {"SINAL", 55, 1, S},
                      {"BRANCOS_1", 56, 165, B},
                      {"ZEROS_1", 221, 30, Z},
                      {"HISTORICO", 251, 400, A},
                      {"EXISTE_CONTRATO", 651, 1, A},
                      {"NUMERO_TCE", 652, 20, N},
                      {"NUMERO_CONTRATO", 672, 20, A},
                      {"ANO_CONTRATO", 692, 4, N},
                      {"EXISTE_NOTA", 696, 1, A},
                      {"NOTA", 697, 9, N},
                      {"SERIE", 706, 3, A},
                      {"TIPO_INSTRUMENTO", 709, 1, A}}));
  // The first five fields have the same positions as in LIQUIDAC, but the number at 14 is the
  // payment's own. The settlement it refers to comes last, at 654 to 673, with the same 20 digits
  // as in LIQUIDAC.
  a.push_back(layout("PAGAMENT", {673},
                     {{"EMPENHO", 1, 13, N},
                      {"PAGAMENTO", 14, 20, N},
                      {"DATA", 34, 8, D},
                      {"VALOR", 42, 13, V},
                      {"SINAL", 55, 1, S},
                      {"BRANCOS_1", 56, 120, B},
                      {"BRANCOS_2", 176, 30, B},
                      {"CONTA_DEBITO", 206, 20, N},
                      {"UNIORCAM_DEBITO", 226, 4, N},
                      {"CONTA_CREDITO", 230, 20, N},
                      {"UNIORCAM_CREDITO", 250, 4, N},
                      {"HISTORICO", 254, 400, A},
                      {"LIQUIDACAO", 654, 20, N}}));

  // The signed amounts carry the minus inside their 13 places, which leaves 12 digits:
  // "-000000012345" is minus 12345 cents. No separate sign field exists in this record.
  a.push_back(layout("BAL_REC", {259},
                     {{"CODRE", 1, 20, N},
                      {"UNIORCAM", 21, 4, N},
                      {"ORCADA", 25, 13, VS},
                      {"REALIZADA", 38, 13, VS},
                      {"ZEROS_1", 51, 4, Z},
                      {"NOME", 55, 170, A},
                      {"TIPO", 225, 1, A},
                      {"NIVEL", 226, 2, N},
                      {"CODRE_REF", 228, 3, N},
                      {"ATUALIZADA", 231, 13, VS},
                      {"ZEROS_2", 244, 4, Z},
                      {"FONTE_RECURSO", 248, 4, N},
                      {"COMPLEMENTO_FONTE_RECURSO", 252, 4, N},
                      {"ZEROS_3", 256, 4, Z}}));
  {
    Campos c = {{"CODRE", 1, 20, N}, {"UNIORCAM", 21, 4, N}};
    // Twelve months of 13 places fill 25 to 180, and the six bimesters of 12 places fill 181 to
    // 252. The starts 181 and 253 are written by hand, so changing a width or a list means moving
    // every start after it.
    repetir(c, QStringLiteral("REALIZADA_"), kMeses, 25, 13, VS);
    repetir(c, QStringLiteral("PREVISTA_BIM_"), kBimestres, 181, 12, VS);
    c = juntar(c, {{"CODRE_REF", 253, 3, N},
                   {"ZEROS_1", 256, 4, Z},
                   {"ZEROS_2", 260, 4, Z},
                   {"FONTE_RECURSO", 264, 4, N},
                   {"COMPLEMENTO_FONTE_RECURSO", 268, 4, N},
                   {"ZEROS_3", 272, 4, Z}});
    a.push_back(layout("RECEITA", {275}, c));
  }

  // Every amount here is unsigned, REDUCAO included, so the field's name and not a sign tells
  // whether it adds or takes away. The zero fields hold the places between the amounts; dropping
  // one would not move the others, but would leave its positions undescribed.
  a.push_back(layout("BAL_DESP", {264},
                     juntar(classificacao(), {{"CATEC", 22, 6, N},
                                              {"ZEROS_2", 28, 4, Z},
                                              {"DOTACAO", 32, 13, V},
                                              {"ZEROS_3", 45, 13, Z},
                                              {"SUPLEMENTACAO", 58, 13, V},
                                              {"CREDITO_ESPECIAL", 71, 13, V},
                                              {"CREDITO_EXTRAORDINARIO", 84, 13, V},
                                              {"REDUCAO", 97, 13, V},
                                              {"ZEROS_4", 110, 13, Z},
                                              {"ZEROS_5", 123, 13, Z},
                                              {"EMPENHADO", 136, 13, V},
                                              {"LIQUIDADO", 149, 13, V},
                                              {"PAGO", 162, 13, V},
                                              {"ZEROS_6", 175, 13, Z},
                                              {"ZEROS_7", 188, 13, Z},
                                              {"ZEROS_8", 201, 13, Z},
                                              {"ZEROS_9", 214, 4, Z},
                                              {"TRANSFERENCIA", 218, 13, V},
                                              {"TRANSPOSICAO", 231, 13, V},
                                              {"REMANEJAMENTO", 244, 13, V},
                                              {"FONTE_RECURSO", 257, 4, N},
                                              {"ZEROS_10", 261, 4, Z}})));
  // CREDITO may be negative, with the minus inside the field, while REDUCAO and the two later
  // amounts are unsigned.
  a.push_back(layout("DECRETO", {143},
                     {{"LEI", 1, 20, A},
                      {"DATA_LEI", 21, 8, D},
                      {"DECRETO", 29, 20, A},
                      {"DATA_DECRETO", 49, 8, D},
                      {"CREDITO", 57, 13, VS},
                      {"REDUCAO", 70, 13, V},
                      {"TIPO", 83, 1, N},
                      {"ORIGEM_RECURSO", 84, 1, N},
                      {"ALTERACAO_ORCAMENTARIA", 85, 1, N},
                      {"VALOR_ALTERACAO", 86, 13, V},
                      {"DATA_REABERTURA", 99, 8, D},
                      {"VALOR_REABERTURA", 107, 13, V},
                      {"ZEROS_1", 120, 4, Z},
                      {"ZEROS_2", 124, 4, Z},
                      {"FONTE_RECURSO_SUPLEMENTADA", 128, 4, N},
                      {"FONTE_RECURSO_REDUZIDA", 132, 4, N},
                      {"DATA_OPERACAO", 136, 8, D}}));

  // The two trial balances have identical records, so only the file name tells them apart.
  a.push_back(layout("BAL_VER", {277}, balancete(false)));
  a.push_back(layout("BVER_ENC", {277}, balancete(false)));
  // LADO follows the amount but is a text field, not a sign field, so valorDoCampo returns VALOR
  // without regard to the side and the caller has to read LADO itself. At 17 digits this is the
  // widest amount in the tables and the only one that can exceed the limit checked in
  // valorDoCampoEm. The last argument replaces the default header width.
  a.push_back(layout("TCE_4111", {276},
                     {{"CONTA", 1, 20, N},
                      {"UNIORCAM", 21, 4, N},
                      {"ZEROS_1", 25, 4, Z},
                      {"SEQUENCIA", 29, 12, N},
                      {"BLOCO", 41, 12, N},
                      {"DOCUMENTO", 53, 13, N},
                      {"DATA", 66, 8, D},
                      {"VALOR", 74, 17, V},
                      {"LADO", 91, 1, A},
                      {"ZEROS_2", 92, 12, Z},
                      {"HISTORICO", 104, 150, A},
                      {"TIPO_DOCUMENTO", 254, 1, A},
                      {"GRUPO", 255, 1, A},
                      {"ISF", 256, 1, A},
                      {"ZEROS_3", 257, 4, Z},
                      {"ZEROS_4", 261, 4, Z},
                      {"FONTE_RECURSO", 265, 4, N},
                      {"COMPLEMENTO_FONTE_RECURSO", 269, 4, N},
                      {"ZEROS_5", 273, 4, Z}},
                     130));
  // As in TCE_4111, the letter after the amount is text and does not affect the sign of what
  // valorDoCampo returns.
  a.push_back(layout("RD_EXTRA", {44},
                     {{"CONTA", 1, 20, N},
                      {"UNIORCAM", 21, 4, N},
                      {"SALDO_FINAL", 25, 13, V},
                      {"IDENTIFICADOR", 38, 1, A},
                      {"TIPO", 39, 2, N},
                      {"ZEROS_1", 41, 4, Z}}));

  // From here to RUBRICA each register starts with a four-digit year, so its code begins at
  // position 5 and the same code can be listed under several years. RECURSO and CREDOR have no
  // year field.
  a.push_back(layout("ORGAO", {86}, {{"ANO", 1, 4, N}, {"ORGAO", 5, 2, N}, {"NOME", 7, 80, A}}));
  a.push_back(layout("UNIORCAM", {104},
                     {{"ANO", 1, 4, N},
                      {"ORGAO", 5, 2, N},
                      {"UNIDADE", 7, 2, N},
                      {"NOME", 9, 80, A},
                      {"CODIGO_TCE", 89, 2, N},
                      {"CNPJ", 91, 14, N}}));
  a.push_back(layout("FUNCAO", {86}, {{"ANO", 1, 4, N}, {"FUNCAO", 5, 2, N}, {"NOME", 7, 80, A}}));
  // The default header width is spelled out only to reach the parameter after it, the list of
  // other names. A lookup of either SUBFUNCAO or SUBFUNC ends at this entry.
  a.push_back(layout("SUBFUNCAO", {87}, {{"ANO", 1, 4, N}, {"SUBFUNCAO", 5, 3, N}, {"NOME", 8, 80, A}}, 118,
                     {QStringLiteral("SUBFUNC")}));
  a.push_back(layout("PROGRAMA", {88}, {{"ANO", 1, 4, N}, {"PROGRAMA", 5, 4, N}, {"NOME", 9, 80, A}}));
  a.push_back(layout("PROJATIV", {91},
                     {{"ANO", 1, 4, N}, {"PROJATIV", 5, 5, N}, {"NOME", 10, 80, A}, {"TIPO", 90, 2, N}}));
  a.push_back(layout("RUBRICA", {132},
                     {{"ANO", 1, 4, N},
                      {"RUBRICA", 5, 15, N},
                      {"NOME", 20, 110, A},
                      {"TIPO_NIVEL", 130, 1, A},
                      {"NIVEL", 131, 2, N}}));
  a.push_back(layout("RECURSO", {244},
                     {{"FONTE", 1, 4, N}, {"DESCRICAO", 5, 80, A}, {"DESCRICAO_COMPLETA", 85, 160, A}}));
  a.push_back(layout("CREDOR", {238},
                     {{"CREDOR", 1, 10, N},
                      {"NOME", 11, 60, A},
                      {"CPF_CNPJ", 71, 14, N},
                      {"INSCRICAO_ESTADUAL", 85, 15, N},
                      {"INSCRICAO_MUNICIPAL", 100, 15, N},
                      {"ENDERECO", 115, 50, A},
                      {"CIDADE", 165, 30, A},
                      {"UF", 195, 2, A},
                      {"CEP", 197, 8, N},
                      {"TELEFONE", 205, 15, N},
                      {"FAX", 220, 15, N},
                      {"FIXO", 235, 2, N},
                      {"TIPO_PESSOA", 237, 2, N}}));
  a.push_back(layout("CTA_DISP", {76},
                     {{"CONTA", 1, 20, N},
                      {"UNIORCAM", 21, 4, N},
                      {"ZEROS_1", 25, 4, Z},
                      {"BANCO", 29, 5, N},
                      {"AGENCIA", 34, 5, N},
                      {"NUMERO_CONTA", 39, 20, A},
                      {"TIPO", 59, 1, N},
                      {"CLASSIFICACAO", 60, 1, N},
                      {"ZEROS_2", 61, 4, Z},
                      {"FONTE_RECURSO", 65, 4, N},
                      {"COMPLEMENTO_FONTE_RECURSO", 69, 4, N},
                      {"ZEROS_3", 73, 4, Z}}));
  // The first empty list is the widths and the second the fields: the file is known by name, but
  // no data line is accepted in it.
  a.push_back(layout("CTA_OPER", {}, {}));
  {
    Campos c = {{"SEQUENCIA", 1, 10, N}, {"INICIO", 11, 8, D}, {"FIM", 19, 8, D},
                {"GERACAO", 27, 8, D},   {"CNPJ", 35, 14, A},  {"ENTIDADE", 49, 30, A}};
    // The widths are text because name and width share one array of strings. They are converted
    // below with toInt, which gives 0 for anything that is not a number, and a zero width would
    // pull all later fields out of place.
    const char* pessoas[][2] = {{"NOME_RESPONSAVEL", "30"},
                                {"CARGO_RESPONSAVEL", "30"},
                                {"NOME_RESPONSAVEL_EPOCA", "30"},
                                {"CARGO_RESPONSAVEL_EPOCA", "30"},
                                {"NOME_EMPRESA_PRESTADORA", "30"},
                                {"TELEFONE_EMPRESA_PRESTADORA", "15"},
                                {"NOME_RESPONSAVEL_PRESTADORA", "30"},
                                {"NOME_RESPONSAVEL_DADOS", "30"},
                                {"CARGO_RESPONSAVEL_DADOS", "30"},
                                {"NOME_CONTABILISTA", "30"},
                                {"CRC_CONTABILISTA", "15"},
                                {"NOME_CONTROLE_INTERNO", "30"},
                                {"CARGO_CONTROLE_INTERNO", "30"},
                                {"OBSERVACAO", "30"}};
    // ENTIDADE ends at 78, so the run starts at 79. Twelve fields of 30 and two of 15 add 390
    // places, and the last one ends at 468, the declared width.
    int inicio = 79;
    for (const auto& [nome, largura] : pessoas) {
      c.push_back({QString::fromLatin1(nome), inicio, QByteArray(largura).toInt(), A});
      inicio += QByteArray(largura).toInt();
    }
    a.push_back(layout("CADASTRO", {468}, c, 130));
  }
  // The field describes the longer of the two accepted widths, so in a record of 100 characters it
  // reaches past the end of the line.
  a.push_back(layout("LEIAME", {1024, 100}, {{"TEXTO", 1, 1024, A}}, 130));

  // Matches BAL_REC up to position 227, except that NIVEL is text here. After that they part: this
  // record has no ATUALIZADA, so the source of funds sits at 235 instead of 248.
  a.push_back(layout("BREC_ANT", {242},
                     {{"CODRE", 1, 20, N},
                      {"UNIORCAM", 21, 4, N},
                      {"ORCADA", 25, 13, VS},
                      {"REALIZADA", 38, 13, VS},
                      {"ZEROS_1", 51, 4, Z},
                      {"NOME", 55, 170, A},
                      {"TIPO", 225, 1, A},
                      {"NIVEL", 226, 2, A},
                      {"CARACTERISTICA_PECULIAR", 228, 3, A},
                      {"ZEROS_2", 231, 4, Z},
                      {"FONTE_RECURSO", 235, 4, N},
                      {"COMPLEMENTO_FONTE_RECURSO", 239, 4, N}}));
  {
    Campos c = {{"CODRE", 1, 20, N}, {"UNIORCAM", 21, 4, N}};
    repetir(c, QStringLiteral("REALIZADA_"), kMeses, 25, 13, VS);
    c = juntar(c, {{"CARACTERISTICA_PECULIAR", 181, 3, A},
                   {"RECURSO_VINCULADO", 184, 4, A},
                   {"ZEROS_1", 188, 4, Z},
                   {"FONTE_RECURSO", 192, 4, N},
                   {"COMPLEMENTO_FONTE_RECURSO", 196, 4, N}});
    a.push_back(layout("REC_ANT", {199}, c));
  }
  {
    // Three groups of six bimesters, 66 places each, start at 41, 107 and 173 and end at 238. With
    // 11 places per amount, a negative one has ten digits.
    Campos c = juntar(classificacao(), {{"RUBRICA", 22, 15, N}, {"RECURSO", 37, 4, N}});
    repetir(c, QStringLiteral("EMPENHADO_BIM_"), kBimestres, 41, 11, VS);
    repetir(c, QStringLiteral("LIQUIDADO_BIM_"), kBimestres, 107, 11, VS);
    repetir(c, QStringLiteral("PAGO_BIM_"), kBimestres, 173, 11, VS);
    c = juntar(c, {{"COMPLEMENTO_RECURSO_VINCULADO", 239, 4, N},
                   {"FONTE_RECURSO", 243, 4, N},
                   {"COMPLEMENTO_FONTE_RECURSO", 247, 4, N}});
    a.push_back(layout("BRUB_ANT", {250}, c));
  }
  a.push_back(layout("BVER_ANT", {257}, balancete(true)));
  {
    Campos c = {{"CONTA", 1, 20, N}, {"UNIORCAM", 21, 4, N}};
    int inicio = 25;
    // Debit and credit alternate within each bimester, so repetir, which lays one series in
    // consecutive places, does not fit. Each turn takes 26 places: 25 and 38 for the first
    // bimester, 155 and 168 for the sixth, ending at 180.
    for (const QString& b : kBimestres) {
      c.push_back({QStringLiteral("DEBITO_BIM_") + b, inicio, 13, VS});
      c.push_back({QStringLiteral("CREDITO_BIM_") + b, inicio + 13, 13, VS});
      inicio += 26;
    }
    a.push_back(layout("BVMOVANT", {180}, c));
  }
  return r;
}

}  // namespace

// The name must match exactly, and the first match wins, so names have to be unique within a
// layout. The pointer goes into this layout's own vector: it is null for an unknown name and lasts
// only as long as the layout is neither changed nor destroyed.
const CampoLayout* LayoutArquivo::campo(const QString& nome) const {
  for (const CampoLayout& c : campos)
    if (c.nome == nome) return &c;
  return nullptr;
}

// Expects the bare name in the same case as the table: "EMPENHO" is found, "EMPENHO.TXT" is not.
// Null means no known layout. The pointer lives as long as this revision and its vector stay
// unchanged.
const LayoutArquivo* RevisaoLayouts::layout(const QString& arquivo) const {
  for (const LayoutArquivo& l : arquivos)
    if (l.nomesDeArquivo().contains(arquivo)) return &l;
  return nullptr;
}

namespace {

// One body for decoded text and raw bytes. Both views count one unit per character of a
// Windows-1252 line, so the same positions serve either. The kind of the field is not checked
// beyond the signed case, so the caller must pass an amount field.
template <typename Texto>
std::optional<Valor> valorDoCampoEm(const LayoutArquivo& layout, const CampoLayout& campo, Texto linha) {
  if (linha.size() < campo.fim()) return std::nullopt;
  std::optional<qint64> centavos;
  if (campo.tipo == TipoCampo::ValorSinalizado) {
    centavos = centavosSinalizados(linha, campo.inicio, campo.largura);
  } else {
    const CampoLayout* sinal = nullptr;
    // A sign counts only when it starts right after the amount: for EMPENHO, VALOR ends at 78 and
    // the sign is sought at 79. When one is found, centavosDaLinha demands "+" or "-" there, so a
    // blank sign makes the whole amount unreadable instead of positive.
    for (const CampoLayout& s : layout.campos)
      if (s.tipo == TipoCampo::Sinal && s.inicio == campo.fim() + 1) sinal = &s;
    centavos = sinal ? centavosDaLinha(linha, campo.inicio, campo.largura, sinal->inicio)
                     : centavosSinalizados(linha, campo.inicio, campo.largura);
  }
  // Four decimals in 64 bits: cents beyond a hundredth of the range do not fit.
  constexpr qint64 kLimite = std::numeric_limits<qint64>::max() / 100;
  // Checked before the multiplication below, which would otherwise overflow. The digits have
  // already been gathered in 64 bits by then, so this cannot catch a field too wide for that; an
  // amount field must stay within 18 digits.
  if (!centavos || *centavos > kLimite || *centavos < -kLimite) return std::nullopt;
  // From cents to units of a ten-thousandth: 12345 cents, or 123.45, becomes 1234500.
  return Valor::deBruto(*centavos * 100);
}

}  // namespace

// The two public overloads only fix the type of the view, which keeps the template private to this
// unit.
std::optional<Valor> valorDoCampo(const LayoutArquivo& layout, const CampoLayout& campo,
                                  QStringView linha) {
  return valorDoCampoEm(layout, campo, linha);
}

std::optional<Valor> valorDoCampo(const LayoutArquivo& layout, const CampoLayout& campo,
                                  QByteArrayView linha) {
  return valorDoCampoEm(layout, campo, linha);
}

// Built on the first call, once even if several threads arrive together, and then shared
// read-only. The builder uses the month and bimester lists above, which are globals of this unit,
// so the first call must not come from the initialisation of a global in another unit: the lists
// might still be empty and the table would lack those fields for good.
const RevisaoLayouts& layoutsVigentes() {
  static const RevisaoLayouts r = construirVigentes();
  return r;
}

}  // namespace mavik::conferencia
