// The city hall's procurements as LICITACAO, LICITANTE, DOTACAO_LIC, EVENTO_LIC and
// DOCUMENTO_LIC read them: one per modality the court distinguishes, each with the court
// columns that change its line (legal basis found and not found, the secret budget, the
// works' execution, an adhesion, a credentialing), a procurement with two sessions and
// two appeals (one granted, one denied), a secret preliminary study, a document without
// its file and one procurement opened in the previous year. CADLIC.NUMLIC 7101-7149,
// CADLICITACAO.NLICITACAO = NUMLIC + 50.
#include "DemoLicitacon.h"
#include "GeradorDemo.h"

#include "app/banco/ConexaoFB.h"

#include <QDate>
#include <tuple>

namespace mavik::demo {
namespace {

// Writes fifteen procurements in a single transaction, each built from the same few helpers.
// gerar() first reads the highest codes in use and a budget line, then registers the suppliers
// whose codes the procurements bind. For each procurement licitacao() must come first: it creates
// the CADLIC row with ordinary values, and colunas() then overwrites or fills only what makes that
// case special. Events, items, bidders and winners follow, all given the NUMLIC. The counters live
// in memory and are shared by the helpers, so nothing else may add suppliers or events while
// gerar() runs.
class GeradorProcessos {
 public:
  GeradorProcessos(ConexaoFB& c, int ano) : c_(c), ano_(ano) {}
  void gerar();

 private:
  void x(const QString& sql, const QVariantList& v = {}) { c_.executar(sql, v); }
  // Gives an invalid date for a day the month lacks, so callers use only days that exist in every
  // year, never 29 February.
  QDate dia(int mes, int d) const { return QDate(ano_, mes, d); }
  // The NLICITACAO of a procurement: 7101 gives 7151. Events are filed under this key, while
  // sessions, items, bidders and winners use the NUMLIC itself, so passing one for the other
  // attaches rows to nothing or to another procurement.
  static int chave(int numlic) { return numlic + 50; }

  // Registers a supplier and returns its CODIF for later binds. `base12` is the CNPJ without its
  // two check digits, and an empty `porte` leaves TIPO_EMPRESA null.
  int pessoa(const QString& nome, const QString& base12, const QString& ender, const QString& porte);
  // The procurement with its court record, one session and a closed result screen.
  void licitacao(int numlic, const QString& tipoobjeto, const QString& artigo, const QString& objeto,
                 const QDate& abertura, const QString& julgamento = QStringLiteral("MENOR PREÇO POR ITEM"));
  // Overwrites columns of a CADLIC row that licitacao() has already written. `atribuicoes` is the
  // bare SET list and goes into the SQL as it stands, so it must be fixed text; `valores` holds
  // one value for each of its question marks, in the same order.
  void colunas(int numlic, const QString& atribuicoes, const QVariantList& valores);
  // An event with its document (with a file unless `arquivo` is false); returns CODEVENTO.
  int evento(int numlic, const QString& fase, const QString& codigo, const QString& documento, int sq,
             const QDate& data, bool arquivo = true);
  // Adds one item with a fixed quantity and price; a null `lote` leaves the item outside lots.
  void item(int numlic, int item, const QVariant& lote, const QString& elemento);
  // Records the winner of item 1 in session 1, at the same unit price and total that item()
  // writes.
  void vencedor(int numlic, int codif);

  ConexaoFB& c_;
  int ano_;
  // The last CODIF handed out, not the next one: pessoa() increments before it uses the value.
  // evento_ works the same way for CODEVENTO.
  int codif_ = 0;
  int evento_ = 0;
  // The budget line that item() writes on its rows. It is the lowest FICHA that matches, which
  // keeps the choice stable between runs; with no match MIN yields null and toInt() turns it into
  // 0.
  int ficha_ = 0;
};

int GeradorProcessos::pessoa(const QString& nome, const QString& base12, const QString& ender,
                             const QString& porte) {
  // With a highest stored code of 40 the first supplier here gets 41.
  const int codif = ++codif_;
  // The document is stored twice: punctuated in INSMF and as bare digits in AUDESP_NUMERO. Both
  // come from the same completed number, so they can't disagree.
  const QString cnpj = cnpjComDigitos(base12);
  x(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ESTRANGEIRO, AUDESP_NUMERO, UF, CEPCI, ENDER, "
        "BAIRRO, CEP, TELEF, EMAIL, TIPO_EMPRESA, DB) VALUES (?, ?, ?, '01', 'N', ?, 'RS', "
        "'SÃO VALENTIM DAS ARAUCÁRIAS', ?, 'Centro', '95555-000', '(54) 3333-1300', ?, ?, 0)"),
    {codif, nome, cnpjPontuado(cnpj), cnpj, ender, QStringLiteral("compras%1@exemplo.com.br").arg(codif),
     porte.isEmpty() ? QVariant() : QVariant(porte)});
  return codif;
}

void GeradorProcessos::licitacao(int numlic, const QString& tipoobjeto, const QString& artigo,
                                 const QString& objeto, const QDate& abertura, const QString& julgamento) {
  // Six digits of the number and two of the year: 7101 opened in 2025 gives "007101/25". The year
  // comes from the opening date and not from ano_, which matters for the procurement opened a year
  // earlier.
  const QString proclic = QStringLiteral("%1/%2")
                              .arg(numlic, 6, 10, QLatin1Char('0'))
                              .arg(abertura.year() % 100, 2, 10, QLatin1Char('0'));
  // The dates all derive from the opening: session after 10 days, adjudication after 28,
  // homologation after 30. The binds follow the column order, where DTHOM comes before DTADJ,
  // hence 30 before 28. NUMPRO is the number modulo 1000 padded to four digits, so 7101 gives
  // "0101". A null `artigo` is bound as a typed null, which stores no legal basis; an empty but
  // non-null string would be stored as text.
  x(QStringLiteral(
        "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANOMOD, REGISTROPRECO, TIPOOBJETO_TCE, "
        "ARTIGO_INCISO, OBJETO, DISCR, DISCR7, COMP, MICROEMPRESA, DATAE, DTREAL, DTHOM, DTADJ, "
        "VALOR, VALOR1, MULT_ENTIDADE, OBRA, EMPRESA, DB) VALUES "
        "(?, ?, ?, ?, 'N', ?, ?, ?, ?, ?, '3', '1', ?, ?, ?, ?, 120000.00, 112345.67, NULL, 'N', 1, 0)"),
    {numlic, proclic, QString::number(numlic % 1000).rightJustified(4, QLatin1Char('0')), abertura.year(),
     tipoobjeto, artigo.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(artigo), objeto, objeto,
     julgamento, abertura, abertura.addDays(10), abertura.addDays(30), abertura.addDays(28)});
  // The row that ties the two keys together. MASCMOD takes the same number as NUMPRO but without
  // padding, "101" for 7101, and PROCLIC and TIPOOBJETO_TCE must repeat the CADLIC values.
  x(QStringLiteral(
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, MASCMOD, ANOMOD, ENVIOU_TCE, EMPRESA, PROCLIC, "
        "TIPOOBJETO_TCE, DB) VALUES (?, ?, ?, ?, 'N', 1, ?, ?, 0)"),
    {chave(numlic), numlic, QString::number(numlic % 1000), abertura.year(), proclic, tipoobjeto});
  // Session 1 falls on the same day as DTREAL above; change both offsets together.
  x(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DATA, DB) VALUES (?, 1, ?, 0)"),
    {numlic, abertura.addDays(10)});
  // Every procurement gets this row for item 1 of session 1, even when item() is never called for
  // it.
  x(QStringLiteral(
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, SESSAO, ITEM, ITEMP, ADJUDICADO, ACEITO, "
        "TELAFINAL, DB) VALUES (NULL, ?, 1, 1, 1, 'S', 'S', 'S', 0)"),
    {numlic});
}

void GeradorProcessos::colunas(int numlic, const QString& atribuicoes, const QVariantList& valores) {
  // The WHERE placeholder is the last one in the statement, so the number has to be appended after
  // the caller's values. For 7108 the statement is SET DTENV = ? WHERE NUMLIC = ?, bound to 10
  // September and then 7108. The list is copied first because the parameter is const.
  x(QStringLiteral("UPDATE CADLIC SET ") + atribuicoes + QStringLiteral(" WHERE NUMLIC = ?"),
    QVariantList(valores) << numlic);
}

int GeradorProcessos::evento(int numlic, const QString& fase, const QString& codigo, const QString& documento,
                             int sq, const QDate& data, bool arquivo) {
  // The code is kept because the document row below refers to it and the caller may need it for
  // later updates.
  const int cod = ++evento_;
  // The column is called NUMLIC but takes the NLICITACAO, so 7101 is written as 7151. One date
  // serves both as the event's date and as its entry date.
  x(QStringLiteral(
        "INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_FASE, TIPO_EVENTO, TIPO_DOCUMENTO, "
        "SQ_EVENTO, DT_EVENTO, DTLAN, DB) VALUES (?, 'L', ?, ?, ?, ?, ?, ?, ?, 0)"),
    {cod, chave(numlic), fase, codigo, documento, sq, data, data});
  // Number, event code and document code make each title recognisable, as in "Processo 7101 - ABE
  // AVI"; the same text is printed inside the PDF.
  const QString titulo = QStringLiteral("Processo %1 - %2 %3").arg(numlic).arg(codigo, documento);
  // Without a file the document row is still written, with ARQDIGITAL as a typed binary null and
  // TPARQDIGITAL still 'pdf'. A reader must therefore test the content, not the type, to know
  // whether there is a file.
  x(QStringLiteral(
        "INSERT INTO MAVIK_DOCUMENTO (PK_MAVIK_DOCUMENTO, CODEVENTO, TITULO, VEICPUB, DS_PUBLICACAO, "
        "ARQDIGITAL, TPARQDIGITAL, DB) VALUES (NULL, ?, ?, 'DOM', ?, ?, 'pdf', 0)"),
    {cod, titulo,
     QStringLiteral("Diário Oficial do Município, edição de ") + data.toString(QStringLiteral("dd/MM/yyyy")),
     arquivo ? QVariant(pdfDemo(titulo)) : QVariant(QMetaType(QMetaType::QByteArray))});
  return cod;
}

void GeradorProcessos::item(int numlic, int item, const QVariant& lote, const QString& elemento) {
  // The figures have to agree with each other: 10 units at 150.0000 make the total of 1500.00.
  // CADPRO stays null, so the item points to no catalogue product.
  x(QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1, FICHA, "
                   "ELEMENTO, DB) VALUES (?, ?, ?, NULL, 10, 150.0000, 1500.00, ?, ?, 0)"),
    {numlic, item, lote, ficha_, elemento});
  // The detail row carries the item number twice, as its own number and as its link to the
  // CADPROLIC row just written.
  x(QStringLiteral("INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, NUMLIC, ITEM_CADPROLIC, ITEM, DB) "
                   "VALUES (NULL, ?, ?, ?, 0)"),
    {numlic, item, item});
}

void GeradorProcessos::vencedor(int numlic, int codif) {
  // Session and item are fixed at 1, so a second call for the same procurement would give that
  // item another winner row.
  x(QStringLiteral(
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VAUNF, "
        "VATOF, DB) VALUES (NULL, ?, 1, ?, 1, 1, 150.0000, 1500.00, 0)"),
    {numlic, codif});
}

void GeradorProcessos::gerar() {
  // Everything up to confirmar() belongs to this transaction; an exception on the way skips the
  // confirmation.
  TransacaoFB t(c_);
  // COALESCE turns the null of an empty table into 0, so numbering then starts at 1. The main
  // LicitaCon data is inserted before this runs, and these two reads make the new codes continue
  // after it.
  codif_ = c_.valor(QStringLiteral("SELECT COALESCE(MAX(CODIF), 0) FROM DESFOR")).toInt();
  evento_ = c_.valor(QStringLiteral("SELECT COALESCE(MAX(CODEVENTO), 0) FROM MAVIK_EVENTO")).toInt();
  // A budget line for material and services (3.3.90) of the city hall.
  ficha_ = c_.valor(QStringLiteral("SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N' AND "
                                   "CATEGORIA = '3' AND GRUPO = '3' AND MODALIDADE = '90'"))
               .toInt();
  // The budget lines' resource code: the STN source "1.500" is resource "0500".
  x(QStringLiteral(
      "UPDATE DESDIS SET FONCODIGO = '0' || SUBSTRING(REPLACE(FONTE_STN, '.', '') FROM 2 FOR 3) "
      "WHERE FONCODIGO IS NULL AND FONTE_STN IS NOT NULL"));
  // Depends on the commissions that GeradorLicitacon::gerar() has already inserted for company 1;
  // this one is linked to auction 7106. MIN picks the oldest code when there are several.
  const QVariant pregao =
      c_.valor(QStringLiteral("SELECT MIN(CODCOMISS) FROM COMISSAO WHERE EMPRESA = 1 AND TIPO = 'G'"));
  // The commission for the works competition 7104. Both values stay QVariant and are bound as
  // read, so a missing commission is not turned into code 0.
  const QVariant permanente =
      c_.valor(QStringLiteral("SELECT MIN(CODCOMISS) FROM COMISSAO WHERE EMPRESA = 1 AND TIPO = 'P'"));

  // The suppliers vary in TIPO_EMPRESA on purpose of the cases below: this one is 'EPP' and wins
  // 7105 with USA_PREFERENCIA set.
  const int construtora =
      pessoa(QStringLiteral("CONSTRUTORA PLANALTO SERRANO LTDA"), QStringLiteral("610001230001"),
             QStringLiteral("Rua Pinheiro Machado, 1020"), QStringLiteral("EPP"));
  const int grafica =
      pessoa(QStringLiteral("GRÁFICA E EDITORA ARAUCÁRIA LTDA"), QStringLiteral("620004560001"),
             QStringLiteral("Rua Júlio de Castilhos, 410"), QStringLiteral("ME"));
  // The empty last argument leaves the company size null; this bidder is the disqualified one in
  // the second session of 7106.
  const int alimentos =
      pessoa(QStringLiteral("COOPERATIVA AGRÍCOLA VALE VERDE"), QStringLiteral("630007890001"),
             QStringLiteral("Estrada Geral Linha Bonita, 55"), QString());
  const int medica = pessoa(QStringLiteral("CLÍNICA SAÚDE DA SERRA LTDA"), QStringLiteral("640001110001"),
                            QStringLiteral("Avenida Independência, 902"), QStringLiteral("ME"));
  // Never a bidder: it is the body whose price register 7109 adheres to.
  const int consorcio =
      pessoa(QStringLiteral("CONSÓRCIO INTERMUNICIPAL DA SERRA"), QStringLiteral("650002220001"),
             QStringLiteral("Rua Coronel Flores, 300"), QString());
  const int transportes = pessoa(QStringLiteral("TRANSPORTES ERECHIM LTDA"), QStringLiteral("660003330001"),
                                 QStringLiteral("Rodovia RS 135, 4500"), QString());

  // Direct purchase, legal basis found: the code and the winning supplier go out.
  licitacao(7101, QStringLiteral("PRD-NSA-COM"),
            QStringLiteral("A75II(Art. 75, inc. II, da Lei nº 14.133/21)"),
            QStringLiteral("Aquisição de material gráfico para campanhas de saúde"), dia(2, 3));
  // No item() call goes with this winner; the CADPRO_FINAL row refers to item 1 by number alone.
  vencedor(7101, grafica);
  // The sequence number is chosen by the caller and restarts at 1 for each procurement, so a new
  // event in the middle means renumbering those after it.
  evento(7101, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("AVI"), 1, dia(2, 3));
  evento(7101, QStringLiteral("ADH"), QStringLiteral("HOM"), QStringLiteral("HOM"), 2, dia(2, 20));

  // Unenforceability, a legal-basis key holding a TAB.
  licitacao(7102, QStringLiteral("PRI-NSA-SER"), QStringLiteral("14628A4\tArt. 4º da Lei 14.628/23)"),
            QStringLiteral("Apresentação artística no aniversário do município"), dia(3, 4));
  vencedor(7102, transportes);
  evento(7102, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("AVI"), 1, dia(3, 4));
  evento(7102, QStringLiteral("ADH"), QStringLiteral("HOM"), QStringLiteral("HOM"), 2, dia(3, 18));

  // Electronic dispensation, a text that contains a legal-basis key; its budget is
  // disclosed.
  licitacao(7103, QStringLiteral("PDE-MPR-COM"),
            QStringLiteral("Dispensa eletrônica - A28INLL do regulamento de licitações"),
            QStringLiteral("Aquisição de gêneros alimentícios da agricultura familiar"), dia(4, 7));
  evento(7103, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("AVI"), 1, dia(4, 7));
  // The phase and the event code are separate values. Here both are JUL, while 7104 files the same
  // event under phase HAB.
  evento(7103, QStringLiteral("JUL"), QStringLiteral("JUL"), QStringLiteral("ATA"), 2, dia(4, 22));

  // Competition for works: a legal basis not in the table, works under global price.
  licitacao(7104, QStringLiteral("CNC-MPR-OSE"), QStringLiteral("Art. 24 da Lei 8.666/93"),
            QStringLiteral("Pavimentação da Rua das Araucárias"), dia(5, 5));
  // The list of values is empty because everything is written as a literal; the number is then the
  // only bind.
  colunas(7104,
          QStringLiteral("EXECUCAO_OBRA = 'Global', PERMITE_SUBCONTRATACAOTCE = 'S', MODO_DISPUTA_TCE = 'A'"),
          {});
  // Links the existing commission to the procurement; CODIGO stays null, so no single member is
  // named.
  x(QStringLiteral(
        "INSERT INTO LICITCOMISS (PK_LICITCOMISS, NUMLIC, CODCOMISS, CODIGO, DB) VALUES (NULL, 7104, ?, "
        "NULL, 0)"),
    {permanente});
  evento(7104, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(5, 5));
  evento(7104, QStringLiteral("HAB"), QStringLiteral("JUL"), QStringLiteral("ATA"), 2, dia(5, 30));

  // Differentiated regime for works: secret budget, integrated contracting with its
  // guarantee, global judgement with items outside lots, homologated after adjudication.
  licitacao(7105, QStringLiteral("RDC-MPR-OSE"), QString(),
            QStringLiteral("Construção da Unidade Básica de Saúde"), dia(6, 2),
            QStringLiteral("MENOR PREÇO GLOBAL"));
  // MICROEMPRESA and COMP were set to '1' and '3' by licitacao() and are replaced here by '2' and
  // '1', so this can't move before that call. The guarantee is text with a decimal comma, not a
  // number.
  colunas(7105,
          QStringLiteral(
              "ORCAMENTO_SIGILOSO = 'S', EXECUCAO_OBRA = 'Contrat. integrada', "
              "GARANTIA_PERC_VALOR_TCE = '5,5', MICROEMPRESA = '2', PRE_QUALIFICACAO_TCE = 'N', COMP = '1'"),
          {});
  // A second status row for session 1, next to the one licitacao() wrote for item 1. With ITEM and
  // LOTELIC null it closes the result for the procurement as a whole, as a global judgement
  // without lots needs.
  x(QStringLiteral(
      "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, SESSAO, ITEM, LOTELIC, TELAFINAL, DB) "
      "VALUES (NULL, 7105, 1, NULL, NULL, 'S', 0)"));
  // Both items have a null lot and the works element 51, so the procurement totals 3000.00 over
  // two rows.
  item(7105, 1, {}, QStringLiteral("51"));
  item(7105, 2, {}, QStringLiteral("51"));
  vencedor(7105, construtora);
  // The winner has to be a bidder too: the same code goes into PROLICS for session 1, the session
  // vencedor() writes.
  x(QStringLiteral(
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, USA_PREFERENCIA, DB) VALUES "
        "(7105, 1, ?, 'A', 'S', 'S', 0)"),
    {construtora});
  evento(7105, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(6, 2));
  evento(7105, QStringLiteral("ADH"), QStringLiteral("HOM"), QStringLiteral("HOM"), 2, dia(6, 28));

  // Auction in two sessions: the bidders of the second count; an appeal denied and one
  // granted; a secret preliminary study; a notice of public consultation without its file.
  licitacao(7106, QStringLiteral("PRE-MPR-COM"), QString(),
            QStringLiteral("Aquisição de uniformes escolares"), dia(7, 1));
  // Session 1 already exists, dated 11 July by licitacao(); this adds the one of 20 July.
  x(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DATA, DB) VALUES (7106, 2, ?, 0)"),
    {dia(7, 20)});
  x(QStringLiteral(
        "INSERT INTO LICITCOMISS (PK_LICITCOMISS, NUMLIC, CODCOMISS, CODIGO, DB) VALUES (NULL, 7106, ?, "
        "NULL, 0)"),
    {pregao});
  item(7106, 1, {}, QStringLiteral("30"));
  item(7106, 2, {}, QStringLiteral("30"));
  // Session, bidder and status. The sets differ on purpose of the test data: one bidder appears
  // only in session 1, one in both, and one only in session 2 with status 'D'. Reading the wrong
  // session therefore gives a visibly different list.
  const std::tuple<int, int, const char*> sessoes[] = {
      {1, transportes, "A"}, {1, grafica, "A"}, {2, grafica, "A"}, {2, alimentos, "D"}};
  for (const auto& [sessao, codif, status] : sessoes)
    x(QStringLiteral(
          "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, INABILITADO, USA_PREFERENCIA, "
          "DB) VALUES (7106, ?, ?, ?, 'S', 'N', 'S', 0)"),
      {sessao, codif, QString::fromLatin1(status)});
  // Takes the keys from PROLICS itself, since this code never sees the PK_PROLICS of the rows
  // above. It must run after the loop, and the session filter yields two proposals, one for each
  // bidder of session 2.
  x(QStringLiteral(
      "INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, FK_PROLICS, NUMLIC, SESSAO, CODIF, ITEMP, "
      "STATUS, DB) SELECT NULL, PK_PROLICS, NUMLIC, SESSAO, CODIF, 1, 'C', 0 FROM PROLICS WHERE "
      "NUMLIC = 7106 AND SESSAO = 2"));
  evento(7106, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(7, 1));
  const int etp =
      evento(7106, QStringLiteral("INT"), QStringLiteral("PUB"), QStringLiteral("ETP"), 2, dia(7, 1));
  // evento() has no argument for secrecy, so the mark is set afterwards through the returned code.
  x(QStringLiteral("UPDATE MAVIK_DOCUMENTO SET DOCUMENTO_SIGILOSO = 'S' WHERE CODEVENTO = ?"), {etp});
  evento(7106, QStringLiteral("INT"), QStringLiteral("CON"), QStringLiteral("AVI"), 3, dia(7, 3), false);
  // Both appeal events return their codes because the loop below has to reach their documents
  // again.
  const int negado =
      evento(7106, QStringLiteral("HAB"), QStringLiteral("RPP"), QStringLiteral("REC"), 4, dia(7, 22));
  const int provido =
      evento(7106, QStringLiteral("HAB"), QStringLiteral("RHA"), QStringLiteral("REC"), 5, dia(7, 24));
  // Event code, appeal number, appellant, result and decision date. The appeal numbers 1 and 2 are
  // unique within session 2, and each decision comes some days after its event: 22 to 28 July and
  // 24 to 29 July.
  const std::tuple<int, int, int, const char*, QDate> recursos[] = {
      {negado, 1, alimentos, "Desprovido", dia(7, 28)}, {provido, 2, transportes, "Provido", dia(7, 29)}};
  for (const auto& [ev, cod, autor, resultado, data] : recursos) {
    x(QStringLiteral("INSERT INTO RECURSO_INTERPOSICAO_LIC (PK_RECURSO_INTERPOSICAO_LIC, NUMLIC, SESSAO, "
                     "COD_RECURSO, CODIF, RESULTADO, DT_RECURSO, DB) VALUES (NULL, 7106, 2, ?, ?, ?, ?, 0)"),
      {cod, autor, QString::fromLatin1(resultado), data});
    // The document finds its appeal through the session and the appeal number, the same pair as in
    // the row just inserted. If one side changes, the other has to follow.
    x(QStringLiteral("UPDATE MAVIK_DOCUMENTO SET SESSAO = 2, COD_RECURSO = ? WHERE CODEVENTO = ?"),
      {cod, ev});
  }
  evento(7106, QStringLiteral("ADH"), QStringLiteral("HOM"), QStringLiteral("HOM"), 6, dia(8, 5));

  // Invitation: the invited and the uninvited bidders.
  licitacao(7107, QStringLiteral("CNV-MPR-COM"), QString(),
            QStringLiteral("Aquisição de material de limpeza"), dia(8, 4));
  item(7107, 1, {}, QStringLiteral("30"));
  // These texts hold accented letters and are read as UTF-8 below; the one-letter statuses of 7106
  // are plain ASCII, so Latin-1 is enough there.
  const std::pair<int, const char*> convidados[] = {{grafica, "Convidado e participante"},
                                                    {alimentos, "Não convidado e participante"}};
  for (const auto& [codif, identificacao] : convidados)
    x(QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, IDENTIFIC, DB) VALUES "
                     "(7107, 1, ?, 'A', 'S', ?, 0)"),
      {codif, QString::fromUtf8(identificacao)});
  evento(7107, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(8, 4));
  evento(7107, QStringLiteral("JUL"), QStringLiteral("JUL"), QStringLiteral("ATA"), 2, dia(8, 19));

  // Credentialing: the registration start goes out twice.
  licitacao(7108, QStringLiteral("CPC-NSA-SER"), QString(),
            QStringLiteral("Credenciamento de clínicas para exames"), dia(9, 1));
  // licitacao() leaves DTENV null, so among these procurements only this one has it. It is nine
  // days after the opening, which keeps the two dates distinguishable in the output.
  colunas(7108, QStringLiteral("DTENV = ?"), {dia(9, 10)});
  evento(7108, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(9, 1));

  // Adhesion to another body's price register, shared by several entities.
  licitacao(7109, QStringLiteral("RPO-NSA-COM"), QString(),
            QStringLiteral("Adesão à ata de registro de preços de pneus"), dia(9, 15));
  // The binds are the register's owner, its date, its year and the authorisation date, in the
  // order of the question marks. The dates run in sequence: register of 10 June, authorisation of
  // 12 September, opening of 15 September. MULT_ENTIDADE replaces the null from licitacao().
  colunas(7109,
          QStringLiteral(
              "MULT_ENTIDADE = 'S', CODIF_ORGAO_CARONA = ?, DT_ATA_ORGAO_CARONA = ?, ANO_ORGAO_CARONA = ?, "
              "PROCLIC_ORGAO_CARONA = '000123/25', CONTROLE_ATA_ORGAO_CARONA = '45/2025', "
              "DTAUTORIZA_CARONA_RP = ?"),
          {consorcio, dia(6, 10), ano_, dia(9, 12)});
  vencedor(7109, transportes);
  evento(7109, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("AVI"), 1, dia(9, 15));
  evento(7109, QStringLiteral("ADH"), QStringLiteral("HOM"), QStringLiteral("HOM"), 2, dia(9, 25));

  // Auction of goods under a law outside the usual ones.
  licitacao(7110, QStringLiteral("LEI-NSA-OUT"),
            QStringLiteral("Lei Complementar nº 195/2022 (Lei Paulo Gustavo)"),
            QStringLiteral("Leilão de bens culturais inservíveis"), dia(10, 1));
  evento(7110, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(10, 1));

  // In-person auction of services: the justification and the women-violence flag.
  licitacao(7111, QStringLiteral("PCP-MPR-CSE"), QString(), QStringLiteral("Serviços de limpeza das escolas"),
            dia(10, 6));
  // The justification is a literal inside the SQL, so an apostrophe in the sentence would have to
  // be doubled.
  colunas(
      7111,
      QStringLiteral("JUSTIF_PRESENCIAL_14133 = 'Fornecedores locais sem acesso à plataforma eletrônica.', "
                     "OBJETOLICTCE = 'S'"),
      {});
  evento(7111, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(10, 6));

  // In-person competition, best technique and price: the budget is disclosed.
  licitacao(7112, QStringLiteral("CCP-TPR-OUS"), QString(),
            QStringLiteral("Projeto executivo do parque municipal"), dia(10, 20));
  // The third distinct EXECUCAO_OBRA text, after those of 7104 and 7105.
  colunas(7112, QStringLiteral("EXECUCAO_OBRA = 'Integral'"), {});
  evento(7112, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(10, 20));

  // Public call for school meals, and a sale of property under Law 8.666.
  licitacao(7113, QStringLiteral("CHP-NSA-COM"), QStringLiteral("Chamada Publica - Lei Federal 11.947/2009"),
            QStringLiteral("Chamada pública da alimentação escolar"), dia(11, 3));
  evento(7113, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, dia(11, 3));
  licitacao(7114, QStringLiteral("PRD-NSA-OUT"),
            QStringLiteral("A17II(Art. 17, inc. II, alinea \"a\", da 8.666/93)"),
            QStringLiteral("Doação de equipamentos ao hospital filantrópico"), dia(11, 10));
  vencedor(7114, medica);
  evento(7114, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("AVI"), 1, dia(11, 10));

  // Opened in the previous year, before the procurement start year: never reported.
  licitacao(7115, QStringLiteral("PRE-MPR-COM"), QString(), QStringLiteral("Aquisição de mobiliário escolar"),
            QDate(ano_ - 1, 12, 10));
  // dia() can't be used here because it is tied to ano_. The opening date also drives the number
  // and ANOMOD, so for 2025 this procurement is "007115/24" of 2024.
  evento(7115, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1,
         QDate(ano_ - 1, 12, 10));
  t.confirmar();
}

}  // namespace

// Expects the commissions and budget lines to exist already, so it has to come after the main
// LicitaCon generator.
void gerarLicitacaoProcessos(ConexaoFB& conexao, int ano) { GeradorProcessos(conexao, ano).gerar(); }

}  // namespace mavik::demo
