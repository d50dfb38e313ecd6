// The demo's procurements as the lot, item and proposal files read them: items with
// their products, lots, sessions, status rows, bidders, proposals, final results,
// awarded items and price quotations. CADLIC.NUMLIC 72nn and CADLICITACAO.NLICITACAO
// 72(nn + 50) differ, as in the rest of the demo.
#include "DemoLicitacaoItens.h"

#include "DemoLicitacon.h"
#include "GeradorDemo.h"

#include "app/banco/ConexaoFB.h"

#include <QDate>
#include <QList>

namespace mavik::demo {
namespace {

// An amount in cents as the text of a NUMERIC column.
QString reais(qint64 centavos) {
  // Integer arithmetic keeps the amount exact, and the remainder is padded to two digits: 2590
  // gives 25.90 and 705 gives 7.05.
  return QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// Writes the whole scenario through one connection. gerar() drives it: it sets the two counters,
// creates products and companies, then builds each procurement by calling licitacao() first and
// the row helpers after it. That order matters because several helpers insert by selecting from
// CADLIC or CADPROLIC and write nothing when the parent row is absent. The codes returned by
// empresa() tie bidders, proposals, results and prices together.
class GeradorLicitacaoItens {
 public:
  GeradorLicitacaoItens(ConexaoFB& c, int ano) : c_(c), ano_(ano) {}
  void gerar();

 private:
  // Values bind by position, so each list must follow the order of the question marks in its SQL.
  void x(const QString& sql, const QVariantList& v = {}) { c_.executar(sql, v); }
  QDate dia(int mes, int d) const { return QDate(ano_, mes, d); }

  int empresa(const QString& nome, const QString& base12);
  // The procurement with its sessions, its opening and its adjudication events (the
  // latter gives the phase ADH), each with its document file.
  void licitacao(int numlic, const QString& tipoobjeto, const QString& julgamento, const QString& micro,
                 const QString& objeto, int mes, int sessoes, bool obra = false);
  void evento(int nlicitacao, const QString& fase, const QString& codigo, const QString& documento, int sq,
              const QDate& data);
  void produto(const QString& codigo, const QString& descricao, const QString& unidade, const QString& tipo);
  // VATOMED1 = quantity x estimated unit price; the item's quotation line when given.
  void item(int numlic, int item, const QVariant& lote, const QString& produto, int quantidade,
            qint64 unitarioCentavos, int cotacao = 0);
  void status(int numlic, int sessao, const QVariant& item, const QVariant& lote, int itemp,
              const QString& aceito = QStringLiteral("S"));
  void licitante(int numlic, int sessao, int codif, const QString& habilitado = QStringLiteral("S"),
                 const QVariant& substituido = {});
  void proposta(int numlic, int sessao, int codif, int itemp, const QString& status, int subem,
                qint64 totalCentavos, int quantidade = 1, const QVariant& taxa = {},
                const QVariant& nota = {});
  void final(int numlic, int sessao, int codif, int itemp, int subem, qint64 totalCentavos, int quantidade,
             const QVariant& taxa = {});
  void adjudicado(int numlic, int sessao, int item, int itemp, int codif, int subem, int quantidade,
                  qint64 unitarioCentavos);
  void cotacao(int id, int numlic, const QList<std::tuple<int, int, qint64>>& precos);

  ConexaoFB& c_;
  int ano_;
  int codif_ = 0;
  int evento_ = 0;
};

int GeradorLicitacaoItens::empresa(const QString& nome, const QString& base12) {
  // INSMF gets the punctuated form and AUDESP_NUMERO the plain form of the same number. The code
  // also varies the address and e-mail: code 14 gives house number 114, and the modulo keeps house
  // numbers between 100 and 999.
  const int codif = ++codif_;
  const QString cnpj = cnpjComDigitos(base12);
  x(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ESTRANGEIRO, AUDESP_NUMERO, UF, CEPCI, "
                   "ENDER, BAIRRO, CEP, TELEF, EMAIL, DB) VALUES (?, ?, ?, '01', 'N', ?, 'RS', "
                   "'SÃO VALENTIM DAS ARAUCÁRIAS', ?, 'Centro', '95555-000', '(54) 3333-4400', ?, 0)"),
    {codif, nome, cnpjPontuado(cnpj), cnpj, QStringLiteral("Rua do Comércio, %1").arg(100 + codif % 900),
     QStringLiteral("licitacoes%1@exemplo.com.br").arg(codif)});
  return codif;
}

void GeradorLicitacaoItens::evento(int nlicitacao, const QString& fase, const QString& codigo,
                                   const QString& documento, int sq, const QDate& data) {
  // MAVIK_EVENTO.NUMLIC receives the CADLICITACAO number, not CADLIC's: the events of procurement
  // 7201 carry 7251. The event code is taken first because the document row uses it as its link.
  const int cod = ++evento_;
  x(QStringLiteral(
        "INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_FASE, TIPO_EVENTO, TIPO_DOCUMENTO, "
        "SQ_EVENTO, DT_EVENTO, DTLAN, DB) VALUES (?, 'L', ?, ?, ?, ?, ?, ?, ?, 0)"),
    {cod, nlicitacao, fase, codigo, documento, sq, data, data});
  const QString titulo = QStringLiteral("%1 - licitação %2").arg(codigo).arg(nlicitacao);
  x(QStringLiteral(
        "INSERT INTO MAVIK_DOCUMENTO (PK_MAVIK_DOCUMENTO, CODEVENTO, TITULO, VEICPUB, DS_PUBLICACAO, "
        "ARQDIGITAL, TPARQDIGITAL, DB) VALUES (NULL, ?, ?, 'DOM', ?, ?, 'pdf', 0)"),
    {cod, titulo,
     QStringLiteral("Diário Oficial do Município, edição de ") + data.toString(QStringLiteral("dd/MM/yyyy")),
     pdfDemo(titulo)});
}

void GeradorLicitacaoItens::licitacao(int numlic, const QString& tipoobjeto, const QString& julgamento,
                                      const QString& micro, const QString& objeto, int mes, int sessoes,
                                      bool obra) {
  const int nlicitacao = numlic + 50;
  // All dates hang on this one, day 2 of the given month. For 7202, opened on 2 July, the sessions
  // fall on the 12th and 19th, DTADJ on the 26th, and DTHOM and the ADH event on the 27th.
  const QDate abertura = dia(mes, 2);
  // PROCLIC is the number padded to six digits plus a two-digit year: 7201 in 2025 becomes
  // 007201/25. objeto is bound twice, for OBJETO and DISCR, and the judgement text goes to DISCR7.
  x(QStringLiteral(
        "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANOMOD, REGISTROPRECO, TIPOOBJETO_TCE, "
        "OBJETO, DISCR, DISCR7, COMP, MICROEMPRESA, DATAE, DTREAL, DTENV, DTHOM, DTADJ, MULT_ENTIDADE, "
        "OBRA, EMPRESA, DB) VALUES (?, ?, ?, ?, 'N', ?, ?, ?, ?, '3', ?, ?, ?, ?, ?, ?, 'N', ?, 1, 0)"),
    {numlic,
     QStringLiteral("%1/%2").arg(numlic, 6, 10, QLatin1Char('0')).arg(ano_ % 100, 2, 10, QLatin1Char('0')),
     QString::number(numlic), ano_, tipoobjeto, objeto, objeto, julgamento, micro, abertura,
     abertura.addDays(10), abertura.addDays(10), abertura.addDays(25), abertura.addDays(24),
     obra ? QStringLiteral("S") : QStringLiteral("N")});
  // Copies the shared columns from the CADLIC row just written, so the two tables agree. Run
  // before that insert, the SELECT would find no row and add nothing.
  x(QStringLiteral(
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, MASCMOD, ANOMOD, ENVIOU_TCE, EMPRESA, PROCLIC, "
        "TIPOOBJETO_TCE, DB) SELECT ?, NUMLIC, NUMPRO, ANOMOD, 'N', EMPRESA, PROCLIC, TIPOOBJETO_TCE, 0 "
        "FROM CADLIC WHERE NUMLIC = ?"),
    {nlicitacao, numlic});
  for (int s = 1; s <= sessoes; ++s)
    x(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DATA, DB) VALUES (?, ?, ?, 0)"),
      {numlic, s, abertura.addDays(10 + 7 * (s - 1))});
  evento(nlicitacao, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"), 1, abertura);
  evento(nlicitacao, QStringLiteral("ADH"), QStringLiteral("HOM"), QStringLiteral("HOM"), 2,
         abertura.addDays(25));
}

void GeradorLicitacaoItens::produto(const QString& codigo, const QString& descricao, const QString& unidade,
                                    const QString& tipo) {
  x(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO, DB) VALUES (?, ?, ?, ?, 0)"),
    {codigo, descricao, unidade, tipo});
}

void GeradorLicitacaoItens::item(int numlic, int item, const QVariant& lote, const QString& produto,
                                 int quantidade, qint64 unitarioCentavos, int cotacao) {
  // Selecting from CADLIC lets OBRA decide the percentages, which are NULL unless it is 'S'. FICHA
  // takes the lowest matching DESDIS entry, or NULL when there is none. The total is multiplied in
  // 64-bit cents: 2590 x 400 gives 1036000, stored as 10360.00.
  x(QStringLiteral(
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1, PERC_BDI, "
        "PERC_ENCSOC, FICHA, DB) SELECT ?, ?, ?, ?, ?, ?, ?, CASE WHEN OBRA = 'S' THEN 25.00 END, "
        "CASE WHEN OBRA = 'S' THEN 80.00 END, (SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = 1 AND "
        "EXTRA = 'N'), 0 FROM CADLIC WHERE NUMLIC = ?"),
    {numlic, item, lote, produto, quantidade, reais(unitarioCentavos), reais(unitarioCentavos * quantidade),
     numlic});
  // One detail row per item, which adjudicado() looks up later. With a quotation, the item's own
  // number doubles as ITEMORC, so the quotation must number its items as the procurement does;
  // with 0 both link columns stay NULL.
  x(QStringLiteral(
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, NUMLIC, ITEM_CADPROLIC, ITEM, ITEMORC, "
        "ID_CADORC, CADPRO, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, 0)"),
    {numlic, item, item, cotacao ? QVariant(item) : QVariant(), cotacao ? QVariant(cotacao) : QVariant(),
     produto});
}

void GeradorLicitacaoItens::status(int numlic, int sessao, const QVariant& item, const QVariant& lote,
                                   int itemp, const QString& aceito) {
  // item and lote say what is judged: both empty for a global judgement, lote alone for a lot,
  // item alone for a single item. itemp numbers that unit, and proposals, final results and awards
  // repeat it, so all of them must be given the same value.
  x(QStringLiteral("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, "
                   "ADJUDICADO, ACEITO, TELAFINAL, DB) VALUES (NULL, ?, ?, ?, ?, ?, 'S', ?, 'S', 0)"),
    {numlic, sessao, item, lote, itemp, aceito});
}

void GeradorLicitacaoItens::licitante(int numlic, int sessao, int codif, const QString& habilitado,
                                      const QVariant& substituido) {
  // PROLIC keeps one row per bidder and procurement, PROLICS one per session. A bidder in both
  // sessions of 7202 therefore updates its PROLIC row the second time and gains a second PROLICS
  // row.
  x(QStringLiteral(
        "UPDATE OR INSERT INTO PROLIC (NUMLIC, CODIF, STATUS, HABILITADO, DB) VALUES (?, ?, 'A', ?, "
        "0) MATCHING (NUMLIC, CODIF)"),
    {numlic, codif, habilitado});
  x(QStringLiteral("INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, INABILITADO, "
                   "CODIF_ALT, DB) VALUES (NULL, ?, ?, ?, 'A', ?, ?, ?, 0)"),
    {numlic, sessao, codif, habilitado, habilitado == u"N" ? QStringLiteral("S") : QStringLiteral("N"),
     substituido});
}

void GeradorLicitacaoItens::proposta(int numlic, int sessao, int codif, int itemp, const QString& status,
                                     int subem, qint64 totalCentavos, int quantidade, const QVariant& taxa,
                                     const QVariant& nota) {
  // The LEFT JOIN looks for the bidder's PROLICS row of that session, so licitante() must run
  // first for FK_PROLICS to be filled; without a match the proposal still goes in, with a NULL
  // link. The unit price is the total divided in whole cents, dropping any fraction, so quantidade
  // must not be zero: 2940000 / 120 gives 24500, or 245.00. The default of 1 makes unit and total
  // equal, which suits global and lot proposals.
  x(QStringLiteral(
        "INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, FK_PROLICS, NUMLIC, SESSAO, CODIF, ITEMP, "
        "STATUS, SUBEM, VAUN1, VATO1, PERC, PERC_BDI, PERC_ENCSOC, VL_NOTA_TECNICA, DB) "
        "SELECT NULL, p.PK_PROLICS, ?, ?, ?, ?, ?, ?, ?, ?, ?, CASE WHEN l.OBRA = 'S' THEN 22.50 END, "
        "CASE WHEN l.OBRA = 'S' THEN 80.00 END, ?, 0 FROM CADLIC l LEFT JOIN PROLICS p ON "
        "p.NUMLIC = l.NUMLIC AND p.SESSAO = ? AND p.CODIF = ? WHERE l.NUMLIC = ?"),
    {numlic, sessao, codif, itemp, status, subem, reais(totalCentavos / quantidade), reais(totalCentavos),
     taxa, nota, sessao, codif, numlic});
}

void GeradorLicitacaoItens::final(int numlic, int sessao, int codif, int itemp, int subem,
                                  qint64 totalCentavos, int quantidade, const QVariant& taxa) {
  // Prices are derived as in proposta(), but there is no link to PROLICS. A result can be lower
  // than its proposal: the winner of 7201 goes from 13835.00 to 13800.00.
  x(QStringLiteral(
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VAUNF, "
        "VATOF, PERCF, PERC_BDI, PERC_ENCSOC, DB) SELECT NULL, ?, ?, ?, ?, ?, ?, ?, ?, CASE WHEN "
        "OBRA = 'S' THEN 22.50 END, CASE WHEN OBRA = 'S' THEN 80.00 END, 0 FROM CADLIC WHERE NUMLIC = ?"),
    {numlic, sessao, codif, itemp, subem, reais(totalCentavos / quantidade), reais(totalCentavos), taxa,
     numlic});
}

void GeradorLicitacaoItens::adjudicado(int numlic, int sessao, int item, int itemp, int codif, int subem,
                                       int quantidade, qint64 unitarioCentavos) {
  // The product code comes from the CADPROLIC row, so item() must have run for this item. item and
  // itemp can differ: in 7202, item 4 is judged as unit 3. Here the unit price is given and the
  // total derived, the reverse of proposta().
  x(QStringLiteral(
        "INSERT INTO CADPRO (PK_CADPRO, NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, SUBEM, QUAN1, "
        "VAUN1, VATO1, FK_CADPROLIC_DETALHE, DB) SELECT NULL, i.NUMLIC, i.CADPRO, i.ITEM, ?, ?, ?, ?, ?, "
        "?, ?, (SELECT MIN(d.PK_CADPROLIC_DETALHE) FROM CADPROLIC_DETALHE d WHERE d.NUMLIC = i.NUMLIC "
        "AND d.ITEM_CADPROLIC = i.ITEM), 0 FROM CADPROLIC i WHERE i.NUMLIC = ? AND i.ITEM = ?"),
    {itemp, codif, sessao, subem, quantidade, reais(unitarioCentavos), reais(unitarioCentavos * quantidade),
     numlic, item});
}

void GeradorLicitacaoItens::cotacao(int id, int numlic, const QList<std::tuple<int, int, qint64>>& precos) {
  // The quotation is dated 20 days before the opening: 13 May for an opening on 2 June.
  x(QStringLiteral("INSERT INTO CADORC (ID_CADORC, NUMLIC, LIBERADO_TELA, DATA, DB) "
                   "SELECT ?, NUMLIC, 'L', DATAE - 20, 0 FROM CADLIC WHERE NUMLIC = ?"),
    {id, numlic});
  for (const auto& [item, codif, centavos] : precos) {
    // A company comes up once for each item it priced, so the upsert keeps a single row for it: in
    // 7201 the cereal dealer has three prices in ICADORC but one FCADORC row.
    x(QStringLiteral("UPDATE OR INSERT INTO FCADORC (ID_CADORC, CODIF, DB) VALUES (?, ?, 0) MATCHING "
                     "(ID_CADORC, CODIF)"),
      {id, codif});
    x(QStringLiteral("INSERT INTO ICADORC (ID_CADORC, ITEM, CODIF, VLRUNI, DB) VALUES (?, ?, ?, ?, 0)"),
      {id, item, codif, reais(centavos)});
  }
}

void GeradorLicitacaoItens::gerar() {
  // One transaction covers the whole run and is confirmed at the very end, so an exception on the
  // way never reaches the confirm.
  TransacaoFB t(c_);
  // COALESCE makes an empty table count as 0, so the first code is 1; otherwise numbering goes on
  // after the highest code stored.
  codif_ = c_.valor(QStringLiteral("SELECT COALESCE(MAX(CODIF), 0) FROM DESFOR")).toInt();
  evento_ = c_.valor(QStringLiteral("SELECT COALESCE(MAX(CODEVENTO), 0) FROM MAVIK_EVENTO")).toInt();

  // Only the first pair spells its type, which fixes the element type of the list. These are the
  // units the products below use, and the upsert tolerates ones already stored.
  for (const auto& [sigla, tce] :
       {std::pair{"UN", "UN"}, {"CX", "CX"}, {"PCT", "PCT"}, {"M", "M"}, {"H", "H"}})
    x(QStringLiteral(
          "UPDATE OR INSERT INTO CADUNIMEDIDA (SIGLA, SIGLA_TCE, DB) VALUES (?, ?, 0) MATCHING (SIGLA)"),
      {QString::fromLatin1(sigla), QString::fromLatin1(tce)});
  // Product codes are fixed because the items below refer to them by text. The last argument is
  // TIPOPRO: 'S' for 72-010, 72-012 and 72-013, 'M' for the rest.
  produto(QStringLiteral("72-001"), QStringLiteral("Arroz tipo 1, pacote de 5 kg"), QStringLiteral("PCT"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-002"), QStringLiteral("Feijão preto, pacote de 1 kg"), QStringLiteral("PCT"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-003"), QStringLiteral("Óleo de soja, 900 ml"), QStringLiteral("UN"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-004"), QStringLiteral("Lâmpada LED 9W"), QStringLiteral("UN"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-005"), QStringLiteral("Cabo flexível 2,5 mm"), QStringLiteral("M"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-006"), QStringLiteral("Alicate universal 8\""), QStringLiteral("UN"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-007"), QStringLiteral("Escada de alumínio 7 degraus"), QStringLiteral("UN"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-008"), QStringLiteral("Papel sulfite A4, caixa com 10 resmas"),
          QStringLiteral("CX"), QStringLiteral("M"));
  produto(QStringLiteral("72-009"), QStringLiteral("Toner para impressora laser"), QStringLiteral("UN"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-010"), QStringLiteral("Manutenção preventiva de impressoras"),
          QStringLiteral("H"), QStringLiteral("S"));
  produto(QStringLiteral("72-011"), QStringLiteral("Combustível: gasolina comum"), QStringLiteral("UN"),
          QStringLiteral("M"));
  produto(QStringLiteral("72-012"), QStringLiteral("Pavimentação com blocos de concreto"),
          QStringLiteral("M"), QStringLiteral("S"));
  produto(QStringLiteral("72-013"), QStringLiteral("Meio-fio de concreto"), QStringLiteral("M"),
          QStringLiteral("S"));
  produto(QStringLiteral("72-014"), QStringLiteral("Medicamento: dipirona 500 mg"), QStringLiteral("CX"),
          QStringLiteral("M"));

  // The codes are kept in constants because they depend on what DESFOR already held: on an empty
  // table these companies get 1 to 14, in call order.
  const int cerealista =
      empresa(QStringLiteral("CEREALISTA VALE VERDE LTDA"), QStringLiteral("720010000001"));
  const int mercado = empresa(QStringLiteral("MERCADO BOM PREÇO ME"), QStringLiteral("720020000001"));
  const int atacado = empresa(QStringLiteral("ATACADO SERRANO LTDA"), QStringLiteral("720030000001"));
  const int eletrica = empresa(QStringLiteral("ELÉTRICA LUZ FORTE EPP"), QStringLiteral("720040000001"));
  const int ferragem = empresa(QStringLiteral("FERRAGEM CENTRAL LTDA"), QStringLiteral("720050000001"));
  const int desistente = empresa(QStringLiteral("MATERIAIS NORTE LTDA"), QStringLiteral("720060000001"));
  const int substituta =
      empresa(QStringLiteral("NORTE SUL DISTRIBUIDORA LTDA"), QStringLiteral("720070000001"));
  const int papelaria = empresa(QStringLiteral("PAPELARIA ESCOLAR ME"), QStringLiteral("720080000001"));
  const int informatica =
      empresa(QStringLiteral("INFOSERV SUPRIMENTOS LTDA"), QStringLiteral("720090000001"));
  const int posto = empresa(QStringLiteral("POSTO DA SERRA LTDA"), QStringLiteral("720100000001"));
  const int construtora =
      empresa(QStringLiteral("CONSTRUTORA PEDRA FORTE LTDA"), QStringLiteral("720110000001"));
  const int pavimentadora = empresa(QStringLiteral("PAVIMENTA SUL EPP"), QStringLiteral("720120000001"));
  const int farmacia = empresa(QStringLiteral("DROGARIA POPULAR ME"), QStringLiteral("720130000001"));
  const int distribuidora =
      empresa(QStringLiteral("MEDFARMA DISTRIBUIDORA LTDA"), QStringLiteral("720140000001"));

  // 7201: food basket, global judgement of three items without lots, limited benefit to
  // small enterprises; the small market is disqualified after its proposal.
  licitacao(7201, QStringLiteral("PRE-MPR-COM"), QStringLiteral("MENOR PREÇO GLOBAL"), QStringLiteral("1"),
            QStringLiteral("Aquisição de gêneros alimentícios para a merenda escolar"), 6, 1);
  // The estimates are 10360.00 + 2367.00 + 1747.50 = 14474.50, which the closing update stores as
  // VALOR. No quotation id is passed, so the detail rows stay unlinked although a quotation
  // follows.
  item(7201, 1, {}, QStringLiteral("72-001"), 400, 2590);
  item(7201, 2, {}, QStringLiteral("72-002"), 300, 789);
  item(7201, 3, {}, QStringLiteral("72-003"), 250, 699);
  cotacao(7201, 7201,
          {{1, cerealista, 2450},
           {2, cerealista, 760},
           {3, cerealista, 690},
           {1, atacado, 2600},
           {2, atacado, 800},
           {3, atacado, 710}});
  status(7201, 1, {}, {}, 1);
  for (const int codif : {cerealista, atacado}) licitante(7201, 1, codif);
  licitante(7201, 1, mercado, QStringLiteral("N"));
  // Each total covers all three items, hence unit 1 and the default quantity. The small market's
  // 13500.00 is the lowest offer, but its bidder row has HABILITADO 'N' and it gets no final
  // result.
  proposta(7201, 1, cerealista, 1, QStringLiteral("C"), 1, 1383500);
  proposta(7201, 1, atacado, 1, QStringLiteral("C"), 0, 1452250);
  proposta(7201, 1, mercado, 1, QStringLiteral("C"), 0, 1350000);
  final(7201, 1, cerealista, 1, 1, 1380000, 1);
  final(7201, 1, atacado, 1, 0, 1452250, 1);

  // 7202: electrical material by lot in two sessions: lot 1 awarded, lot 2 deserted,
  // lot 3 failed (its only bidder did not prove its price); the northern supplier gave up
  // after the first session and was replaced.
  licitacao(7202, QStringLiteral("CCP-MPR-COM"), QStringLiteral("MENOR PREÇO GLOBAL POR LOTE"),
            QStringLiteral("2"), QStringLiteral("Aquisição de material elétrico e ferramentas"), 7, 2);
  // The accented descriptions need fromUtf8; the ASCII unit codes above could use fromLatin1.
  for (const auto& [lote, descricao] :
       {std::pair{1, "Material elétrico"}, {2, "Ferramentas"}, {3, "Equipamentos de acesso em altura"}})
    x(QStringLiteral("INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR, DB) VALUES (7202, ?, ?, 0)"),
      {lote, QString::fromUtf8(descricao)});
  // Items 1 and 2 share lot 1, so item and lot numbers part from here on: item 3 is in lot 2 and
  // item 4 in lot 3.
  item(7202, 1, 1, QStringLiteral("72-004"), 500, 1290);
  item(7202, 2, 1, QStringLiteral("72-005"), 1000, 385);
  item(7202, 3, 2, QStringLiteral("72-006"), 40, 4590);
  item(7202, 4, 3, QStringLiteral("72-007"), 6, 68900);
  cotacao(7202, 7202, {{1, eletrica, 1250}, {2, eletrica, 370}, {3, ferragem, 4490}, {4, ferragem, 67000}});
  // Lot 1 has a row per session, 'N' in the first and 'S' in the second. Lots 2 and 3 appear only
  // in session 2, with 'D' for deserted and 'F' for failed.
  status(7202, 1, {}, 1, 1, QStringLiteral("N"));
  status(7202, 2, {}, 1, 1);
  status(7202, 2, {}, 2, 2, QStringLiteral("D"));
  status(7202, 2, {}, 3, 3, QStringLiteral("F"));
  for (const int codif : {eletrica, ferragem, desistente}) licitante(7202, 1, codif);
  licitante(7202, 2, eletrica);
  licitante(7202, 2, ferragem);
  licitante(7202, 2, substituta, QStringLiteral("S"), desistente);
  proposta(7202, 2, eletrica, 1, QStringLiteral("C"), 1, 1005000);
  proposta(7202, 2, substituta, 1, QStringLiteral("C"), 0, 1039000);
  // The company that gave up has no PROLICS row in session 2, so this proposal is stored with a
  // NULL FK_PROLICS. It gets no final result either.
  proposta(7202, 2, desistente, 1, QStringLiteral("C"), 0, 1062000);
  proposta(7202, 2, ferragem, 3, QStringLiteral("C"), 0, 402000);
  final(7202, 2, eletrica, 1, 1, 1005000, 1);
  final(7202, 2, substituta, 1, 0, 1039000, 1);
  final(7202, 2, ferragem, 3, 0, 402000, 1);
  // The awarded prices rebuild the lot totals: 500 x 12.50 + 1000 x 3.80 = 10050.00 for lot 1, and
  // 6 x 670.00 = 4020.00 for lot 3.
  adjudicado(7202, 2, 1, 1, eletrica, 1, 500, 1250);
  adjudicado(7202, 2, 2, 1, eletrica, 1, 1000, 380);
  adjudicado(7202, 2, 4, 3, ferragem, 0, 6, 67000);
  // Splits the replacement's lot proposal into its two items, which must add up to it: 6550.00 +
  // 3840.00 = 10390.00, the 1039000 cents passed above. The unit prices are written as text with
  // four decimals, which reais() does not produce.
  x(QStringLiteral(
        "INSERT INTO CADPRO_PROPOSTA_ITEM (PK_CADPRO_PROPOSTA_ITEM, NUMLIC, SESSAO, CODIF, ITEMP, ITEM, "
        "QUAN, VAUN, VATO, DB) VALUES (NULL, 7202, 2, ?, 1, ?, ?, ?, ?, 0)"),
    {substituta, 1, 500, QStringLiteral("13.1000"), QStringLiteral("6550.00")});
  x(QStringLiteral(
        "INSERT INTO CADPRO_PROPOSTA_ITEM (PK_CADPRO_PROPOSTA_ITEM, NUMLIC, SESSAO, CODIF, ITEMP, ITEM, "
        "QUAN, VAUN, VATO, DB) VALUES (NULL, 7202, 2, ?, 1, ?, ?, ?, ?, 0)"),
    {substituta, 2, 1000, QStringLiteral("3.8400"), QStringLiteral("3840.00")});

  // 7203: office supplies judged per item without lots (the common per-item auction):
  // each item its own winner; a proposal disqualified; small enterprises among the bidders.
  licitacao(7203, QStringLiteral("PRE-MPR-COM"), QStringLiteral("MENOR PREÇO POR ITEM"), QStringLiteral("1"),
            QStringLiteral("Aquisição de papel e suprimentos de informática"), 8, 1);
  item(7203, 1, {}, QStringLiteral("72-008"), 120, 25990, 7203);
  item(7203, 2, {}, QStringLiteral("72-009"), 60, 18900, 7203);
  item(7203, 3, {}, QStringLiteral("72-010"), 80, 9500, 7203);
  cotacao(7203, 7203,
          {{1, papelaria, 24990},
           {1, informatica, 26500},
           {2, informatica, 18500},
           {2, papelaria, 19900},
           {3, informatica, 9000}});
  // Judged per item, so item and unit numbers coincide and one index serves both.
  for (int i = 1; i <= 3; ++i) status(7203, 1, i, {}, i);
  for (const int codif : {papelaria, informatica, mercado}) licitante(7203, 1, codif);
  proposta(7203, 1, papelaria, 1, QStringLiteral("C"), 1, 2940000, 120);
  proposta(7203, 1, informatica, 1, QStringLiteral("C"), 0, 3120000, 120);
  // At 225.00 a unit this is the lowest offer for item 1, but status 'D' takes it out and the
  // stationer's 245.00 leads, cut to 244.00 in the final result. Unlike in 7201, the bidder itself
  // stays qualified.
  proposta(7203, 1, mercado, 1, QStringLiteral("D"), 0, 2700000, 120);
  proposta(7203, 1, informatica, 2, QStringLiteral("C"), 1, 1086000, 60);
  proposta(7203, 1, papelaria, 2, QStringLiteral("C"), 0, 1140000, 60);
  proposta(7203, 1, informatica, 3, QStringLiteral("C"), 1, 704000, 80);
  final(7203, 1, papelaria, 1, 1, 2928000, 120);
  final(7203, 1, informatica, 2, 1, 1080000, 60);
  final(7203, 1, informatica, 3, 1, 704000, 80);

  // 7204: fuel and medicines at the highest discount rate (MTX) over the reference
  // prices, judged per item.
  licitacao(7204, QStringLiteral("PRE-MTX-COM"), QStringLiteral("MAIOR DESCONTO POR ITEM"),
            QStringLiteral("1"), QStringLiteral("Aquisição de combustível e medicamentos por maior desconto"),
            9, 1);
  item(7204, 1, {}, QStringLiteral("72-011"), 10000, 619);
  item(7204, 2, {}, QStringLiteral("72-014"), 500, 1250);
  for (int i = 1; i <= 2; ++i) status(7204, 1, i, {}, i);
  for (const int codif : {posto, farmacia, distribuidora}) licitante(7204, 1, codif);
  // The totals stay at the reference value, 10000 x 6.19 = 61900.00, and the bid itself is the
  // rate stored in PERC. For item 2 both offers total 6250.00, and 12.00 wins over 9.50.
  proposta(7204, 1, posto, 1, QStringLiteral("C"), 1, 6190000, 10000, QStringLiteral("3.50"));
  proposta(7204, 1, farmacia, 2, QStringLiteral("C"), 1, 625000, 500, QStringLiteral("12.00"));
  proposta(7204, 1, distribuidora, 2, QStringLiteral("C"), 0, 625000, 500, QStringLiteral("9.50"));
  final(7204, 1, posto, 1, 1, 6190000, 10000, QStringLiteral("3.50"));
  final(7204, 1, farmacia, 2, 1, 625000, 500, QStringLiteral("12.00"));

  // 7205: paving works, global judgement of two items, with the BDI and social charges;
  // the bidders' technical scores.
  licitacao(7205, QStringLiteral("CCP-TPR-OSE"), QStringLiteral("MENOR PREÇO GLOBAL"), QStringLiteral("2"),
            QStringLiteral("Pavimentação da Rua das Acácias"), 6, 1, true);
  // OBRA is 'S' only in this procurement, so its items carry 25.00 and 80.00 as percentages, and
  // its proposals and final result 22.50 and 80.00.
  item(7205, 1, {}, QStringLiteral("72-012"), 2400, 11500);
  item(7205, 2, {}, QStringLiteral("72-013"), 800, 4200);
  status(7205, 1, {}, {}, 1);
  for (const int codif : {construtora, pavimentadora}) licitante(7205, 1, codif);
  // The empty braces skip the discount rate so that the score lands in VL_NOTA_TECNICA. The
  // builder scores lower, 87.50 against 91.00, but asks less, and it alone gets a final result.
  proposta(7205, 1, construtora, 1, QStringLiteral("C"), 1, 30450000, 1, {}, QStringLiteral("87.50"));
  proposta(7205, 1, pavimentadora, 1, QStringLiteral("C"), 0, 31200000, 1, {}, QStringLiteral("91.00"));
  final(7205, 1, construtora, 1, 1, 30300000, 1);

  // 7206: a direct purchase of medicines: no bidders, the winner is the quotation's.
  licitacao(7206, QStringLiteral("PRD-NSA-COM"), QStringLiteral("MENOR PREÇO POR ITEM"), QStringLiteral("0"),
            QStringLiteral("Compra direta de medicamentos para a farmácia básica"), 10, 1);
  // The quotation id matters here: with no proposals or final results, the link to the prices
  // below is what leads to the winner, 11.90 against 12.40.
  item(7206, 1, {}, QStringLiteral("72-014"), 200, 1290, 7206);
  cotacao(7206, 7206, {{1, farmacia, 1190}, {1, distribuidora, 1240}});
  status(7206, 1, 1, {}, 1);

  // The estimated value the court requires on LICITACAO (field 42): what the items are
  // estimated at.
  x(
      QStringLiteral("UPDATE CADLIC c SET VALOR = (SELECT SUM(i.VATOMED1) FROM CADPROLIC i WHERE i.NUMLIC = "
                     "c.NUMLIC) WHERE c.NUMLIC BETWEEN 7201 AND 7206"));
  // The update above had to wait until the items of all six procurements were stored, since it
  // sums them: 7206 gets 200 x 12.90 = 2580.00.
  t.confirmar();
}

}  // namespace

// The generator lives for this one call, so its counters are read from the database again on each
// run.
void gerarLicitacaoItens(ConexaoFB& conexao, int ano) { GeradorLicitacaoItens(conexao, ano).gerar(); }

}  // namespace mavik::demo
