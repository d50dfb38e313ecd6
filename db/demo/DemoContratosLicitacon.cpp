// The demo's contracts for the LicitaCon contract files. The procurement they come from
// was sent to the court in an earlier month (it is no longer reported itself); a second
// process has no court record at all. Every contract is complete (items matching its
// value, budget line, responsible persons, every event with its file), so that the city
// hall's run stays clean.
#include "DemoContratosLicitacon.h"

#include "DemoLicitacon.h"
#include "GeradorDemo.h"

#include "app/banco/ConexaoFB.h"

#include <QDate>
#include <QList>

namespace mavik::demo {
namespace {

// Amounts are given in cents and written as exact NUMERIC text.
QString dinheiro(qint64 centavos) {
  // The sign is written apart because integer division would lose it on small amounts: -50 cents
  // gives "-0.50", and -500000 gives "-5000.00".
  return QStringLiteral("%1%2.%3")
      .arg(centavos < 0 ? QStringLiteral("-") : QString())
      .arg(qAbs(centavos) / 100)
      .arg(qAbs(centavos) % 100, 2, 10, QLatin1Char('0'));
}

// One contract item, with the unit price in cents. The lot is null for a process without lots, and
// the two percentages are null where the contract states none.
struct Item {
  QVariant lote;
  int item;
  int quantidade;
  qint64 unitarioCentavos;
  QVariant bdi, encargos;
};

// Holds the connection, the year and the last codes used while the contracts are written. gerar
// has to fill the counters and the two responsible persons first, because the other methods take
// them as they are.
class GeradorContratos {
 public:
  GeradorContratos(ConexaoFB& c, int ano) : c_(c), ano_(ano) {}
  void gerar();

 private:
  void x(const QString& sql, const QVariantList& v = {}) { c_.executar(sql, v); }
  // The last argument moves the date by whole years: dia(3, 31, 1) is 31 March of the year after
  // ano_.
  QDate dia(int mes, int d, int anos = 0) const { return QDate(ano_ + anos, mes, d); }
  // Padded to two digits, so 2005 gives "05".
  QString aa() const { return QString::number(ano_ % 100).rightJustified(2, QLatin1Char('0')); }
  // In 2024, number 931 gives "0931/24". contrato reads the number back from the first four
  // characters, so the width of four matters there.
  QString codigo(int n) const { return QStringLiteral("%1/%2").arg(n, 4, 10, QLatin1Char('0')).arg(aa()); }

  int empresa(const QString& nome, const QString& documento, const QString& ender);
  // When several people share the name, the lowest code wins. MIN returns a null if nobody has it,
  // and that becomes 0.
  int pessoaPorNome(const QString& nome) {
    return c_.valor(QStringLiteral("SELECT MIN(CODIF) FROM DESFOR WHERE NOME = ?"), {nome}).toInt();
  }
  void contrato(const QString& codigo, int empresa, int nlicitacao, const QString& proclic, int codif,
                const QDate& assinatura, const QDate& fim, const QList<Item>& itens, const QString& objeto,
                bool garantia, const QVariant& consorcio = {}, const QVariant& inicioOrdem = {});
  // A contract event with its document and file; TERMO and DTLAN tie it to a term.
  void evento(const QString& contrato, const QString& tipoEvento, const QString& tipoDocumento, int sq,
              const QDate& data, const QString& titulo, const QVariant& termo = {});
  // An additive term (TAD event) or an apostille (APO event) with its event.
  void aditivo(const QString& contrato, int termo, int sq, const QDate& data, const QDate& fim, int tipo,
               const QString& historico, qint64 centavos, const QVariant& abertura = QVariant());
  void apostila(const QString& contrato, int termo, int sq, const QDate& data, int tipo,
                const QString& descricao, qint64 centavos);

  ConexaoFB& c_;
  int ano_;
  // The last contractor code and the last event code in use; each is incremented before it is
  // used.
  int codif_ = 0;
  int evento_ = 0;
  // DESFOR codes of the two people contrato records as responsible for every contract.
  int gestora_ = 0;
  int fiscal_ = 0;
};

// Adds a contractor and returns its code for use in contrato. A 14-digit document is taken as
// complete; the 12-digit ones go through cnpjComDigitos first. The number is stored twice,
// punctuated in INSMF and plain in AUDESP_NUMERO.
int GeradorContratos::empresa(const QString& nome, const QString& documento, const QString& ender) {
  const int codif = ++codif_;
  const QString cnpj = documento.size() == 14 ? documento : cnpjComDigitos(documento);
  x(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ESTRANGEIRO, AUDESP_NUMERO, UF, CEPCI, ENDER, "
        "BAIRRO, "
        "CEP, TELEF, EMAIL, DB) VALUES (?, ?, ?, '01', 'N', ?, 'RS', 'SÃO VALENTIM DAS ARAUCÁRIAS', ?, "
        "'Centro', '95555-000', '(54) 3333-1300', ?, 0)"),
    {codif, nome, cnpjPontuado(cnpj), cnpj, ender, QStringLiteral("contratos%1@exemplo.com.br").arg(codif)});
  return codif;
}

// Writes the event and its one document as a pair. The caller supplies the event's sequence number
// within the contract: contrato uses 1 for the signing, so later events count from 2.
void GeradorContratos::evento(const QString& contrato, const QString& tipoEvento,
                              const QString& tipoDocumento, int sq, const QDate& data, const QString& titulo,
                              const QVariant& termo) {
  const int cod = ++evento_;
  // TERMO and DTLAN are filled together or both left null. For a term, DTLAN is the event's date,
  // the same value aditivo and apostila write in their own DTLAN, and this is how the event finds
  // its term.
  x(QStringLiteral("INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, CONTRATO, TERMO, DTLAN, TIPO_EVENTO, "
                   "TIPO_DOCUMENTO, SQ_EVENTO, DT_EVENTO, DB) VALUES (?, 'C', ?, ?, ?, ?, ?, ?, ?, 0)"),
    {cod, contrato, termo, termo.isNull() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(data),
     tipoEvento, tipoDocumento, sq, data});
  // The document is tied to the event by the code taken above. Its title is also part of the text
  // given to pdfDemo.
  x(QStringLiteral(
        "INSERT INTO MAVIK_DOCUMENTO (PK_MAVIK_DOCUMENTO, CODEVENTO, TITULO, VEICPUB, DS_PUBLICACAO, "
        "ARQDIGITAL, TPARQDIGITAL, DB) VALUES (NULL, ?, ?, 'DOM', ?, ?, 'pdf', 0)"),
    {cod, titulo,
     QStringLiteral("Diário Oficial do Município, edição de ") + data.toString(QStringLiteral("dd/MM/yyyy")),
     pdfDemo(titulo + QStringLiteral(" - contrato ") + contrato)});
}

// Writes the contract and everything that must accompany it: items, budget line, the two
// responsible persons and the signing event. The contract's value is not a parameter, as it is
// worked out from the items.
void GeradorContratos::contrato(const QString& codigo, int empresa, int nlicitacao, const QString& proclic,
                                int codif, const QDate& assinatura, const QDate& fim,
                                const QList<Item>& itens, const QString& objeto, bool garantia,
                                const QVariant& consorcio, const QVariant& inicioOrdem) {
  // Quantity times unit price, in cents. For contract 931 that is 1000 x 12000 + 500 x 6000 + 2 x
  // 5000000 = 25000000, stored as 250000.00.
  qint64 total = 0;
  for (const Item& i : itens) total += i.quantidade * i.unitarioCentavos;
  // NUMLIC receives the CADLICITACAO number, such as 7351. CONTRATONUM is the code without its
  // leading zeros and with the full year: "0931/24" becomes "931/2024". The signing date is passed
  // twice because the term of validity starts on that day. Without a guarantee GARANT is null, not
  // 'N'.
  x(QStringLiteral(
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, CONTRATONUM, ANO, NUMLIC, PROCLIC, CODIF, VALCON, "
        "DTASSI, "
        "VIGENI, VIGENF, DTOIINI, GARANT, OBJETO_COMPLETO, JUSTIFICATIVA, INSTRUMENTO, GERA_DESPESA_RS, "
        "TIPO_CONTRATO, CONSORCIO, EMPRESA, ENVIOU_TCE, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, "
        "'Contratação conforme o processo licitatório.', 'CON', 'S', 'P', ?, ?, 'N', 0)"),
    {codigo, QString::number(codigo.left(4).toInt()) + QStringLiteral("/%1").arg(ano_), ano_, nlicitacao,
     proclic, codif, dinheiro(total), assinatura, assinatura, fim, inicioOrdem,
     garantia ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString)), objeto, consorcio,
     empresa});
  // VLTOTAL uses the same product as the sum above, so the items add up to VALCON exactly.
  for (const Item& i : itens)
    x(QStringLiteral(
          "INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, CONTRATO, LOTELIC, ITEM, QTD, VLUNIT, "
          "VLTOTAL, PERC_BDI, PERC_ENCSOC, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
      {codigo, i.lote, i.item, i.quantidade, dinheiro(i.unitarioCentavos),
       dinheiro(i.quantidade * i.unitarioCentavos), i.bdi, i.encargos});
  // The entity's first budget line (the city hall's when the entity has none).
  const QVariant ficha = c_.valor(
      QStringLiteral("SELECT COALESCE((SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = ? AND EXTRA = 'N'), "
                     "(SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N')) FROM RDB$DATABASE"),
      {empresa});
  // The query above selects from Firebird's one-row table RDB$DATABASE, so it returns a row even
  // when no budget line is found; FICHA is then null.
  x(QStringLiteral(
        "INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, CONTRATO, FICHA, DB) VALUES (NULL, ?, ?, 0)"),
    {codigo, ficha});
  // Both start on the signing date, and the null DATAFIM leaves their period open.
  for (const auto& [codifResponsavel, tipo] : {std::pair{gestora_, "GE"}, std::pair{fiscal_, "FI"}})
    x(QStringLiteral(
          "INSERT INTO CONTRATOS_RESPONSAVEL (PK_CONTRATOS_RESPONSAVEL, NUMERO, CODIF, TIPO, DATAINI, "
          "DATAFIM, DB) VALUES (NULL, ?, ?, ?, ?, NULL, 0)"),
      {codigo, codifResponsavel, QString::fromLatin1(tipo), assinatura});
  // The signing is event 1 of each contract.
  evento(codigo, QStringLiteral("ASS"), QStringLiteral("CTR"), 1, assinatura,
         QStringLiteral("Contrato ") + codigo);
}

// Records an additive term and its TAD event. The amount is signed, so a reduction is passed as
// negative. Without an opening date the term opens on its own date, and an invalid end date is
// stored as null, for terms that leave the contract's end alone.
void GeradorContratos::aditivo(const QString& contrato, int termo, int sq, const QDate& data,
                               const QDate& fim, int tipo, const QString& historico, qint64 centavos,
                               const QVariant& abertura) {
  x(QStringLiteral(
        "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, TERMO, DTLAN, DATAABERTURA, "
        "DATAENCERRAMENTO, TIPO_TCE, TIPOHIST, VALOR, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
    {contrato, termo, data, abertura.isNull() ? QVariant(data) : abertura,
     fim.isValid() ? QVariant(fim) : QVariant(QMetaType(QMetaType::QDate)), tipo, historico,
     dinheiro(centavos)});
  // The date and term number must be those of the row above, or the event would not match its
  // term. The sequence number is separate from the term number: term 2 of contract 931 is event 5.
  evento(contrato, QStringLiteral("TAD"), QStringLiteral("TAD"), sq, data,
         QStringLiteral("Termo aditivo %1 - ").arg(termo) + historico, termo);
}

// Apostilles have their own numbering beside the additive terms, so a contract can have a term 1
// of each kind; the event type, APO or TAD, tells them apart.
void GeradorContratos::apostila(const QString& contrato, int termo, int sq, const QDate& data, int tipo,
                                const QString& descricao, qint64 centavos) {
  x(QStringLiteral("INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, CONTRATO, TERMO, DTLAN, "
                   "TIPO_APOSTILA, DESCRICAO, VALOR, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, 0)"),
    {contrato, termo, data, tipo, descricao, dinheiro(centavos)});
  evento(contrato, QStringLiteral("APO"), QStringLiteral("APO"), sq, data,
         QStringLiteral("Apostila %1 - ").arg(termo) + descricao, termo);
}

// Everything goes into one transaction. The order matters: counters and people first, then
// contractors and processes, whose codes and numbers the contracts use.
void GeradorContratos::gerar() {
  TransacaoFB t(c_);
  // Numbering goes on from the highest code in each table, or from 0 when the table is empty, so
  // the first increment gives a free code.
  codif_ = c_.valor(QStringLiteral("SELECT COALESCE(MAX(CODIF), 0) FROM DESFOR")).toInt();
  evento_ = c_.valor(QStringLiteral("SELECT COALESCE(MAX(CODEVENTO), 0) FROM MAVIK_EVENTO")).toInt();
  gestora_ = pessoaPorNome(QStringLiteral("MARIA APARECIDA DOS SANTOS"));
  fiscal_ = pessoaPorNome(QStringLiteral("JOÃO PEDRO ALMEIDA"));

  const int construtora =
      empresa(QStringLiteral("CONSTRUTORA PLANALTO SERRANO LTDA"), QStringLiteral("669990002001"),
              QStringLiteral("Rua Júlio de Castilhos, 2050"));
  const int consorcio =
      empresa(QStringLiteral("CONSÓRCIO VIAS DAS ARAUCÁRIAS"), QStringLiteral("771113330001"),
              QStringLiteral("Avenida das Indústrias, 900"));
  const int conservacao = empresa(QStringLiteral("VALE LIMPEZA E CONSERVAÇÃO LTDA"),
                                  QStringLiteral("882224440001"), QStringLiteral("Rua Pinheiro Machado, 64"));
  // The contractor whose contracts are reported as contracts without procurement.
  const int energia =
      empresa(QStringLiteral("COMPANHIA DE DISTRIBUIÇÃO DE ENERGIA ELÉTRICA"),
              QStringLiteral("92802784000190"), QStringLiteral("Avenida Joaquim Porto Villanova, 201"));

  // The works procurement of several entities, sent in an earlier month; and a process
  // (dispensation) without court record.
  const QString proclicObra = QStringLiteral("007301/%1").arg(aa());
  // The dates follow the column order, where DTHOM comes before DTADJ; this is why 20 February
  // stands before 18 February.
  x(QStringLiteral(
        "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANOMOD, REGISTROPRECO, TIPOOBJETO_TCE, OBJETO, "
        "DISCR, DISCR7, COMP, DATAE, DTREAL, DTHOM, DTADJ, VALOR, VALOR1, MULT_ENTIDADE, OBRA, EMPRESA, "
        "DB) VALUES (7301, ?, '0031', ?, 'N', 'CNC-MPR-OSE', ?, ?, 'MENOR PREÇO GLOBAL POR LOTE', '3', "
        "?, ?, ?, ?, 350000.00, 340000.00, 'S', 'S', 1, 0)"),
    {proclicObra, ano_, QStringLiteral("Pavimentação e reforma de prédios públicos"),
     QStringLiteral("Pavimentação e reforma de prédios públicos"), dia(1, 15), dia(1, 28), dia(2, 20),
     dia(2, 18)});
  // Contracts refer to this row, 7351, which in turn points to 7301. It is marked as sent, while
  // contrato marks the contracts themselves with 'N', still to be sent.
  x(QStringLiteral(
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, MASCMOD, ANOMOD, ENVIOU_TCE, EMPRESA, PROCLIC, "
        "TIPOOBJETO_TCE, DB) VALUES (7351, 7301, '31', ?, 'S', 1, ?, 'CNC-MPR-OSE', 0)"),
    {ano_, proclicObra});
  // Process 7302 gets a CADLICITACAO row only; unlike 7301, no CADLIC row is written for it here.
  const QString proclicDispensa = QStringLiteral("007302/%1").arg(aa());
  x(QStringLiteral(
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, MASCMOD, ANOMOD, ENVIOU_TCE, EMPRESA, PROCLIC, "
        "TIPOOBJETO_TCE, DB) VALUES (7352, 7302, '32', ?, 'S', 1, ?, 'DPV-NSA-SER', 0)"),
    {ano_, proclicDispensa});

  // The consortium's own contract names the consortium (its contractor); the
  // movement's health consortium comes first.
  const int codigoConsorcio =
      c_.valor(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM CONSORCIO")).toInt();
  // This row names contract 933 before that contract is inserted further down, so the number here
  // and the one used there must stay the same.
  x(QStringLiteral(
        "INSERT INTO CONSORCIO (PK_CONSORCIO, CODIGO, CONTRATO, DESCRICAO, DB) VALUES (0, ?, ?, ?, 0)"),
    {codigoConsorcio, codigo(933), QStringLiteral("Consórcio Vias das Araucárias")});

  // City hall, lots 1 and 2 of the work: guarantee, work order, an increase, a
  // readjustment, an extension of term, a suppression and an other operation, then the
  // closing.
  const QString c931 = codigo(931);
  // The order date in the last argument, 20 March, is also the date of the OSE event that follows;
  // change both together.
  contrato(c931, 1, 7351, proclicObra, construtora, dia(3, 10), dia(12, 31),
           {{1, 1, 1000, 12000, QStringLiteral("24.50"), QStringLiteral("84.04")},
            {1, 2, 500, 6000, QStringLiteral("24.50"), QStringLiteral("84.04")},
            {2, 3, 2, 5000000, QStringLiteral("22.00"), QStringLiteral("84.04")}},
           QStringLiteral("Pavimentação em blocos de concreto das ruas do bairro Centro."), true, {},
           dia(3, 20));
  evento(c931, QStringLiteral("OSE"), QStringLiteral("OSE"), 2, dia(3, 20),
         QStringLiteral("Ordem de início"));
  // 25000.00 is the 10% of the title, taken on the contract's 250000.00.
  aditivo(c931, 1, 3, dia(6, 2), dia(12, 31), 1, QStringLiteral("Acréscimo de 10% nos quantitativos"),
          2500000);
  apostila(c931, 1, 4, dia(7, 1), 14, QStringLiteral("Reajuste pelo INCC"), 1250000);
  // An extension of time alone: the amount is 0 and the end moves to 31 March of the next year.
  // The term is dated 1 September but opens on 31 December, the day the contract would have ended.
  aditivo(c931, 2, 5, dia(9, 1), dia(3, 31, 1), 11, QStringLiteral("Prorrogação do prazo de execução"), 0,
          dia(12, 31));
  // The invalid date leaves the end of the contract untouched, and the negative amount is stored
  // as -5000.00.
  aditivo(c931, 3, 6, dia(11, 10), QDate(), 16, QStringLiteral("Supressão de serviços de drenagem"), -500000);
  // The description contains a line break, which goes as it is into DESCRICAO, the document's
  // title and the text for pdfDemo.
  apostila(c931, 2, 7, dia(11, 20), 99, QStringLiteral("Alteração do fiscal do contrato\r\npor portaria"), 0);
  // No term is passed, so TERMO and DTLAN stay null for this event.
  evento(c931, QStringLiteral("REC"), QStringLiteral("TRP"), 8, dia(12, 15),
         QStringLiteral("Termo de recebimento provisório"));

  // The council (another entity) on the same procurement, through the consortium:
  // renewal up.
  const QString c932 = codigo(932);
  // Lots and items keep counting across the contracts of process 7351: 931 has lots 1 and 2 with
  // items 1 to 3, and this one goes on with lot 3, item 4. Its value is 48000.00.
  contrato(c932, 2, 7351, proclicObra, consorcio, dia(4, 2), dia(7, 31),
           {{3, 4, 1, 4800000, QStringLiteral("20.00"), QStringLiteral("84.04")}},
           QStringLiteral("Reforma do plenário da Câmara Municipal."), true, codigoConsorcio);
  // For a renewal the amount is the whole new value, not the difference: 52800.00 against
  // 48000.00. It starts on 1 August, the day after the contract's first end.
  aditivo(c932, 1, 2, dia(8, 1), dia(7, 31, 1), 13, QStringLiteral("Renovação com novo valor"), 5280000);
  aditivo(c932, 2, 3, dia(10, 1), QDate(), 18, QStringLiteral("Repactuação pela convenção coletiva"), 120000);

  // The consortium's own contract: renewal down and a rebalancing.
  const QString c933 = codigo(933);
  contrato(c933, 1, 7351, proclicObra, consorcio, dia(4, 5), dia(8, 14),
           {{4, 5, 12, 300000, QVariant(), QVariant()}}, QStringLiteral("Manutenção das vias pavimentadas."),
           false, 1);
  // The new value, 33000.00, is below the original 12 x 3000.00 = 36000.00, yet it is passed as
  // positive because a renewal gives the full value.
  aditivo(c933, 1, 2, dia(8, 15), dia(8, 14, 1), 13, QStringLiteral("Renovação com redução de valor"),
          3300000);
  aditivo(c933, 2, 3, dia(10, 20), QDate(), 12, QStringLiteral("Reequilíbrio econômico-financeiro"), 180000);

  // The dispensation without court record: a reduction, a readjustment by apostille, the
  // termination and the closing.
  const QString c934 = codigo(934);
  // A null lot, with the items counted from 1 again, since this is another process. The value is
  // 12 x 1500.00 = 18000.00.
  contrato(c934, 1, 7352, proclicDispensa, conservacao, dia(5, 5), dia(12, 31),
           {{QVariant(), 1, 12, 150000, QVariant(), QVariant()}},
           QStringLiteral("Limpeza e conservação da praça central."), false);
  // Here the amount is the change itself, -2000.00, unlike the renewal above.
  aditivo(c934, 1, 2, dia(7, 10), dia(12, 31), 15, QStringLiteral("Redução do valor mensal"), -200000);
  apostila(c934, 1, 3, dia(9, 5), 14, QStringLiteral("Reajuste pelo IPCA"), 90000);
  // The termination ends the contract on the term's own date, 30 November, ahead of the 31
  // December agreed at signing.
  aditivo(c934, 2, 4, dia(11, 30), dia(11, 30), 5, QStringLiteral("Rescisão amigável"), 0);
  evento(c934, QStringLiteral("ENC"), QStringLiteral("TER"), 5, dia(12, 1),
         QStringLiteral("Termo de encerramento"));

  // Electric power: the contractor of contracts without procurement (its items, in a
  // lot of the work, are never reported).
  contrato(codigo(935), 1, 7351, proclicObra, energia, dia(1, 20), dia(12, 31),
           {{5, 6, 12, 50000, QVariant(), QVariant()}}, QStringLiteral("Fornecimento de energia elétrica."),
           false);
  // The rows are confirmed together, only after the last contract has been written.
  t.confirmar();
}

}  // namespace

// The process and contract numbers are fixed, so a second run on the same database and year would
// try to insert the same ones again.
void gerarContratosLicitacon(ConexaoFB& conexao, int ano) { GeradorContratos(conexao, ano).gerar(); }

}  // namespace mavik::demo
