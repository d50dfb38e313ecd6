// The demo's procurements, commissions, events with their documents and contracts, as the
// LicitaCon export reads them. NLICITACAO (events, contracts) and NUMLIC (the purchasing
// module) differ on purpose: equal keys would hide a join on the wrong one.
#include "DemoLicitacon.h"

#include "DemoContratosLicitacon.h"
#include "DemoLicitacaoItens.h"
#include "GeradorDemo.h"

#include "app/banco/ConexaoFB.h"
#include "app/configuracao/ArquivoIni.h"

#include <QDate>
#include <QList>

namespace mavik::demo {
namespace {

// Latin-1 text for a PDF string literal.
QByteArray literalPdf(const QString& texto) {
  QByteArray r;
  for (const QChar c : texto) {
    // Characters up to U+00FF become a single byte, so "Ç" is C7, the code WinAnsiEncoding also
    // uses for it. Anything above, such as an en dash, becomes a question mark.
    const char b = c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?';
    // Parentheses delimit a PDF literal string and the backslash escapes within it, so "(3)" has
    // to be written as "\(3\)" or the string would end early.
    if (b == '(' || b == ')' || b == '\\') r += '\\';
    r += b;
  }
  return r;
}

// The CPF of nine digits with its two check digits.
QString cpfComDigitos(const QString& base9) {
  QString n = base9;
  // Two passes over a growing string: the second includes the digit the first one appended. The
  // base must be nine digits; a shorter text would be read past its end.
  for (int tamanho = 9; tamanho <= 10; ++tamanho) {
    int soma = 0;
    // The weights fall from tamanho + 1 to 2: from 10 in the first pass and from 11 in the second.
    for (int i = 0; i < tamanho; ++i) soma += n.at(i).digitValue() * (tamanho + 1 - i);
    const int resto = soma % 11;
    // Remainders 0 and 1 give digit 0, since 11 minus them would need two digits. For 168995350
    // the first sum is 297, remainder 0, digit 0; the second is 343, remainder 2, digit 9, which
    // gives 16899535009.
    n += QString::number(resto < 2 ? 0 : 11 - resto);
  }
  return n;
}

}  // namespace

// Builds a one-page PDF by hand, with a title and, if `digitalizada`, a full-page image behind it.
// An object's number is its place in `objetos` plus one, and the references inside the objects are
// written as fixed numbers: 2 pages, 3 page, 4 content, 5 font, 6 image. The order of the appends
// therefore can't change without changing those references.
QByteArray pdfDemo(const QString& titulo, bool digitalizada) {
  QList<QByteArray> objetos;
  objetos << "<< /Type /Catalog /Pages 2 0 R >>"
          << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  QByteArray recursos = "/Font << /F1 5 0 R >>";
  // Object 6 is named only when it will exist; otherwise the page would refer to a missing object.
  if (digitalizada) recursos += " /XObject << /Im1 6 0 R >>";
  objetos << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << " + recursos +
                 " >> /Contents 4 0 R >>";
  QByteArray conteudo;
  // The image is painted first so that the title stays visible on top. q and Q confine the scaling
  // to 595 by 842 points, the whole page; without them the text position and size would be scaled
  // as well.
  if (digitalizada) conteudo += "q 595 0 0 842 0 0 cm /Im1 Do Q\n";
  conteudo += "BT /F1 14 Tf 56 780 Td (" + literalPdf(titulo) + ") Tj ET\n";
  // The length counts the final newline of the content, so "endstream" follows directly.
  objetos << "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "endstream";
  objetos << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  if (digitalizada) {
    // A grey page with paper noise, deterministic.
    const int largura = 620, altura = 877;
    QByteArray pixels(largura * altura, '\0');
    // A fixed seed with 32-bit unsigned arithmetic, which wraps in a defined way, yields the same
    // noise on every run and platform.
    quint32 s = 12345;
    for (int i = 0; i < pixels.size(); ++i) {
      s = s * 1103515245u + 12345u;
      // Uses the upper bits, whose sequence is less regular than the lowest ones. The remainder is
      // 0 to 29, so the greys lie between 225 and 254.
      pixels[i] = static_cast<char>(225 + static_cast<int>((s >> 16) % 30));
    }
    // One byte per pixel without compression, 620 * 877 = 543740 bytes, so such a document is over
    // half a megabyte. The newline before "endstream" is not part of the length.
    objetos << "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(largura) + " /Height " +
                   QByteArray::number(altura) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " +
                   QByteArray::number(pixels.size()) + " >>\nstream\n" + pixels + "\nendstream";
  }
  // The second line is a comment with bytes above 127, the usual sign to other programs that the
  // file is binary.
  QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  QList<qsizetype> posicoes;
  for (int i = 0; i < objetos.size(); ++i) {
    // The offset is taken before the object is written, because the cross-reference table needs
    // the position where "1 0 obj" begins.
    posicoes << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos.at(i) + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  // The table has one more entry than there are objects: entry 0 is the head of the free list.
  // Five objects give "0 6".
  pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
  // Each entry must be exactly 20 bytes: ten digits of offset, the generation, the letter and a
  // two-character line end. The space before the newline is part of that and can't be trimmed.
  for (const qsizetype p : posicoes) pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
  // startxref holds the position of the word "xref", measured before the table was appended;
  // readers begin there and find the catalog through /Root.
  pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

namespace {

// Writes the main LicitaCon data in one transaction: persons, procurements, bidders, commissions
// and contracts for three entities. gerar() drives the helpers, and order matters: persons come
// first because their codes are bound as bidders, contractors, managers and commission members.
// Procurements are known by NUMLIC to the purchasing tables and by NLICITACAO to events and
// contracts, so each helper takes the key its tables use. contrato() writes its signature event
// itself; later events of the contract are added by the caller.
class GeradorLicitacon {
 public:
  GeradorLicitacon(ConexaoFB& c, int ano) : c_(c), ano_(ano) {}

  void gerar();

 private:
  void x(const QString& sql, const QVariantList& v = {}) { c_.executar(sql, v); }
  QDate dia(int mes, int d) const { return QDate(ano_, mes, d); }
  // The year in two digits, padded: 2025 gives "25" and 2005 gives "05".
  QString aa() const { return QString::number(ano_ % 100).rightJustified(2, QLatin1Char('0')); }

  // Registers a person and returns the CODIF. `codtip` "02" means `documento` is a CPF base, any
  // other value a CNPJ base, unless `estrangeiro` is set.
  int pessoa(const QString& nome, const QString& codtip, const QString& documento, const QString& ender,
             const QString& complemento = {}, bool estrangeiro = false);
  void licitacao(int numlic, int nlicitacao, int empresa, const QString& proclic, const QString& tipoobjeto,
                 const QString& artigo, const QString& objeto, const QDate& abertura, bool enviada = false);
  // An event with its document; without `arquivo` the document has no file.
  void evento(const QString& tipo, const QVariant& numlic, const QVariant& contrato, const QString& fase,
              const QString& codigo, const QString& documento, int sq, const QDate& data, bool arquivo = true,
              const QString& titulo = {});
  // Creates a commission and links it to one procurement, given by its NUMLIC. A null `portaria`
  // means a commission without an act and without a file.
  int comissao(int empresa, const QString& tipo, const QDate& data, const QVariant& portaria, int numlic,
               const QList<QStringList>& membros);
  // `codigo` must start with four digits, `nlicitacao` is the event key and not the NUMLIC, and
  // `responsavel` is a DESFOR code. Without `itens` no item rows are written.
  void contrato(const QString& codigo, int empresa, int nlicitacao, const QString& proclic, int codif,
                qint64 centavos, const QDate& assinatura, bool itens, int responsavel, bool arquivo);

  ConexaoFB& c_;
  int ano_;
  int codif_ = 0;
  // Unlike codif_, the counters for events, commissions and members are not read from the database
  // and start at 1, so their tables must not already hold those codes. GeradorProcessos, which
  // runs later, continues from the highest event.
  int evento_ = 0;
  int comissao_ = 0;
  int membro_ = 0;
  // Counts only the members without a DESFOR code, for whom a placeholder CPF is made up.
  int cpf_ = 0;
  // The lowest non-extra budget line of company 1. contrato() uses it for each contract, including
  // the one of company 4.
  int ficha1_ = 0;
};

int GeradorLicitacon::pessoa(const QString& nome, const QString& codtip, const QString& documento,
                             const QString& ender, const QString& complemento, bool estrangeiro) {
  const int codif = ++codif_;
  // Brazilian documents come as their base (nine digits of a CPF, twelve of a CNPJ) and
  // get valid check digits; a foreigner's document is kept as given.
  const bool pf = codtip == u"02";
  QString documentoFinal = documento;
  QString insmf;
  // Positions 0, 3, 6 and 9 of the eleven digits give the usual layout, so 16899535009 becomes
  // "168.995.350-09".
  if (!estrangeiro && pf) {
    documentoFinal = cpfComDigitos(documento);
    insmf = QStringLiteral("%1.%2.%3-%4")
                .arg(documentoFinal.mid(0, 3), documentoFinal.mid(3, 3), documentoFinal.mid(6, 3),
                     documentoFinal.mid(9, 2));
  } else if (!estrangeiro) {
    documentoFinal = cnpjComDigitos(documento);
    insmf = cnpjPontuado(documentoFinal);
  }
  // A document goes to one side or the other: Brazilians fill INSMF and AUDESP_NUMERO, foreigners
  // only ESTRANGEIRO_DOC, and the unused columns are null. The city text has to match a NOMECIDADE
  // in TABMUNICIPIO, whose two rows gerar() inserts.
  x(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ESTRANGEIRO, ESTRANGEIRO_DOC, AUDESP_NUMERO, "
        "UF, CEPCI, ENDER, COMPL, BAIRRO, CEP, TELEF, EMAIL, DB) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, 'RS', ?, ?, ?, 'Centro', '95555-000', '(54) 3333-1200', ?, 0)"),
    {codif, nome, estrangeiro ? QVariant() : QVariant(insmf), codtip,
     estrangeiro ? QStringLiteral("S") : QStringLiteral("N"),
     estrangeiro ? QVariant(documentoFinal) : QVariant(), estrangeiro ? QVariant() : QVariant(documentoFinal),
     estrangeiro ? QStringLiteral("PORTO ALEGRE") : QStringLiteral("SÃO VALENTIM DAS ARAUCÁRIAS"), ender,
     complemento.isEmpty() ? QVariant() : QVariant(complemento),
     QStringLiteral("contato%1@exemplo.com.br").arg(codif)});
  return codif;
}

void GeradorLicitacon::licitacao(int numlic, int nlicitacao, int empresa, const QString& proclic,
                                 const QString& tipoobjeto, const QString& artigo, const QString& objeto,
                                 const QDate& abertura, bool enviada) {
  // Everything is dated from the opening: DTENV on the same day, session after 12 days,
  // adjudication after 28 and homologation after 30. NUMPRO uses the number modulo 100, so 501
  // gives "0001" and 511 gives "0011". `objeto` is bound twice, for OBJETO and DISCR.
  x(QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANOMOD, REGISTROPRECO, TIPOOBJETO_TCE, "
                   "ARTIGO_INCISO, OBJETO, DISCR, DISCR7, COMP, MICROEMPRESA, DATAE, DTREAL, DTENV, DTHOM, "
                   "DTADJ, VALOR, VALOR1, MULT_ENTIDADE, OBRA, EMPRESA, DB) VALUES "
                   "(?, ?, ?, ?, 'N', ?, ?, ?, ?, 'MENOR PREÇO POR ITEM', '3', '1', ?, ?, ?, ?, ?, "
                   "48000.00, 45210.50, 'N', 'N', ?, 0)"),
    {numlic, proclic, QString::number(numlic % 100).rightJustified(4, QLatin1Char('0')), ano_, tipoobjeto,
     artigo, objeto, objeto, abertura, abertura.addDays(12), abertura, abertura.addDays(30),
     abertura.addDays(28), empresa});
  // The sent mark lives only in this row, so `enviada` changes nothing in CADLIC.
  x(QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, MASCMOD, ANOMOD, ENVIOU_TCE, EMPRESA, "
                   "PROCLIC, TIPOOBJETO_TCE, DB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
    {nlicitacao, numlic, QString::number(numlic % 100), ano_,
     enviada ? QStringLiteral("S") : QStringLiteral("N"), empresa, proclic, tipoobjeto});
  // The session has the same 12-day offset as DTREAL above.
  x(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DATA, DB) VALUES (?, 1, ?, 0)"),
    {numlic, abertura.addDays(12)});
  x(QStringLiteral("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, SESSAO, ITEM, ITEMP, ADJUDICADO, "
                   "ACEITO, TELAFINAL, DB) VALUES (NULL, ?, 1, 1, 1, 'S', 'S', 'S', 0)"),
    {numlic});
}

void GeradorLicitacon::evento(const QString& tipo, const QVariant& numlic, const QVariant& contrato,
                              const QString& fase, const QString& codigo, const QString& documento, int sq,
                              const QDate& data, bool arquivo, const QString& titulo) {
  const int cod = ++evento_;
  // A procurement event has a NUMLIC and a null CONTRATO, a contract event the reverse. The NUMLIC
  // column takes the NLICITACAO, such as 9501.
  x(QStringLiteral(
        "INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, NUMLIC, CONTRATO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO, SQ_EVENTO, DT_EVENTO, DTLAN, DB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
    {cod, tipo, numlic, contrato, fase, codigo, documento, sq, data, data});
  const QString t = titulo.isEmpty() ? codigo + QStringLiteral(" - documento do evento") : titulo;
  // Exactly one procurement event, the HOM of 9501, gets the PDF with the page image; a contract
  // event has a null number, which toInt() turns into 0. Without a file the row remains, with a
  // null ARQDIGITAL.
  x(QStringLiteral(
        "INSERT INTO MAVIK_DOCUMENTO (PK_MAVIK_DOCUMENTO, CODEVENTO, TITULO, VEICPUB, DS_PUBLICACAO, "
        "ARQDIGITAL, TPARQDIGITAL, DB) VALUES (NULL, ?, ?, 'DOM', ?, ?, 'pdf', 0)"),
    {cod, t,
     QStringLiteral("Diário Oficial do Município, edição de ") + data.toString(QStringLiteral("dd/MM/yyyy")),
     arquivo ? QVariant(pdfDemo(t, numlic.toInt() == 9501 && codigo == u"HOM"))
             : QVariant(QMetaType(QMetaType::QByteArray))});
}

int GeradorLicitacon::comissao(int empresa, const QString& tipo, const QDate& data, const QVariant& portaria,
                               int numlic, const QList<QStringList>& membros) {
  const int cod = ++comissao_;
  const bool comAto = !portaria.isNull();
  // The act's number, file and file type are present or null together, all decided by comAto. The
  // term runs from the commission's date to the end of the year.
  x(QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, DT_INI_PI, DT_FIM_PI, PORTARIA, ARQDIGITAL, "
                   "TPARQDIGITAL, EMPRESA, DB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
    {cod, data, tipo, data, QDate(ano_, 12, 31), portaria,
     comAto ? QVariant(pdfDemo(QStringLiteral("Portaria ") + portaria.toString() +
                               QStringLiteral(" - designa comissão")))
            : QVariant(QMetaType(QMetaType::QByteArray)),
     comAto ? QVariant(QStringLiteral("pdf")) : QVariant(), empresa});
  // A fifth entry decides where the CPF comes from. With it, the member shares the punctuated
  // INSMF of the registered person; without it, the counter builds 701.111.222-33, 702.111.222-33
  // and so on, numbers with the right layout but no computed check digits.
  for (const QStringList& m : membros) {
    // name, role in the commission, kind of post, post in the entity; a DESFOR code when
    // the member is also a registered person (its CPF then comes from there).
    const QString cpf =
        m.size() > 4 ? c_.valor(QStringLiteral("SELECT INSMF FROM DESFOR WHERE CODIF = ?"), {m.at(4).toInt()})
                           .toString()
                     : QStringLiteral("%1.%2.%3-%4")
                           .arg(QString::number(700 + ++cpf_), QStringLiteral("111"), QStringLiteral("222"),
                                QStringLiteral("33"));
    x(QStringLiteral("INSERT INTO MEMBROS (CODIGO, CODCOMISS, NOME, CPF, CARGO, CARGOTP, CARGO_ENTIDADE, DB) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
      {++membro_, cod, m.at(0), cpf, m.at(1), m.at(2), m.at(3)});
  }
  x(QStringLiteral("INSERT INTO LICITCOMISS (PK_LICITCOMISS, NUMLIC, CODCOMISS, CODIGO, DB) VALUES (NULL, ?, "
                   "?, NULL, 0)"),
    {numlic, cod});
  return cod;
}

void GeradorLicitacon::contrato(const QString& codigo, int empresa, int nlicitacao, const QString& proclic,
                                int codif, qint64 centavos, const QDate& assinatura, bool itens,
                                int responsavel, bool arquivo) {
  // The amount is formed with integers and bound as text, so no binary rounding can creep in:
  // 1845090 becomes "18450.90". It assumes a non-negative amount, as the remainder would otherwise
  // carry a sign too.
  const QString valor =
      QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
  // CONTRATONUM drops the zeros and takes the full year: "0901/25" becomes "901/2025". The object
  // text contains vertical bars and a line break, so a reader that writes delimited lines has to
  // deal with both.
  x(QStringLiteral(
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, CONTRATONUM, ANO, NUMLIC, PROCLIC, CODIF, VALCON, "
        "DTASSI, VIGENI, VIGENF, GARANT, OBJETO_COMPLETO, JUSTIFICATIVA, INSTRUMENTO, GERA_DESPESA_RS, "
        "TIPO_CONTRATO, EMPRESA, ENVIOU_TCE, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, "
        "'Contratação conforme o processo.', 'CON', 'S', 'P', ?, 'N', 0)"),
    {codigo, QString::number(codigo.left(4).toInt()) + QStringLiteral("/%1").arg(ano_), ano_, nlicitacao,
     proclic, codif, valor, assinatura, assinatura, QDate(ano_, 12, 31),
     QStringLiteral("Fornecimento conforme termo de referência |item 1|;\r\nentrega parcelada."), empresa});
  // The signature is always event 1 of the contract, so events added by the caller start at 2.
  evento(QStringLiteral("C"), {}, codigo, QString(), QStringLiteral("ASS"), QStringLiteral("CTR"), 1,
         assinatura, arquivo, QStringLiteral("Contrato ") + codigo);
  if (itens) {
    // One third, rounded down, and the rest by subtraction, so the items always add up to the
    // contract: 1845090 splits into 615030 and 1230060. Dividing both parts separately could lose
    // a cent.
    const qint64 primeiro = centavos / 3;
    const qint64 segundo = centavos - primeiro;
    int item = 0;
    // The quantity is 1, so the unit value and the total are the same text.
    for (const qint64 parte : {primeiro, segundo})
      x(QStringLiteral("INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, CONTRATO, LOTELIC, ITEM, QTD, "
                       "VLUNIT, VLTOTAL, DB) VALUES (NULL, ?, NULL, ?, 1, ?, ?, 0)"),
        {codigo, ++item, QStringLiteral("%1.%2").arg(parte / 100).arg(parte % 100, 2, 10, QLatin1Char('0')),
         QStringLiteral("%1.%2").arg(parte / 100).arg(parte % 100, 2, 10, QLatin1Char('0'))});
  }
  x(QStringLiteral(
        "INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, CONTRATO, FICHA, DB) VALUES (NULL, ?, ?, 0)"),
    {codigo, ficha1_});
  // The manager's term matches the contract's: from the signature to 31 December.
  x(QStringLiteral(
        "INSERT INTO CONTRATOS_RESPONSAVEL (PK_CONTRATOS_RESPONSAVEL, NUMERO, CODIF, TIPO, DATAINI, "
        "DATAFIM, DB) VALUES (NULL, ?, ?, 'GE', ?, ?, 0)"),
    {codigo, responsavel, assinatura, QDate(ano_, 12, 31)});
}

void GeradorLicitacon::gerar() {
  TransacaoFB t(c_);
  // Other suppliers may already exist, so the codes continue from the highest one, or start at 1
  // in an empty table.
  codif_ = c_.valor(QStringLiteral("SELECT COALESCE(MAX(CODIF), 0) FROM DESFOR")).toInt();
  ficha1_ =
      c_.valor(QStringLiteral("SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N'")).toInt();

  // A fifth entity, outside the consolidated group: its commission lacks the act.
  x(QStringLiteral(
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, INCORPORADO, CODMUNTCE, CODAUDESP, DB) "
      "VALUES (5, 'FUNDAÇÃO MUNICIPAL DE CULTURA', '45.997.418/0001-53', 4, 'N', 8917, 5, 0)"));
  // The names must stay identical to the city texts pessoa() writes.
  x(
      QStringLiteral("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF, COCEP) VALUES (4399901, "
                     "'SÃO VALENTIM DAS ARAUCÁRIAS', 'RS', '95555000')"));
  x(QStringLiteral(
      "INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF, COCEP) VALUES (4314902, 'PORTO ALEGRE', "
      "'RS', '90000000')"));

  // Persons: suppliers, a foreign bidder, a member who is also registered, the managers.
  const int papelaria = pessoa(QStringLiteral("PAPELARIA PONTO|VÍRGULA LTDA"), QStringLiteral("01"),
                               QStringLiteral("114447770001"), QStringLiteral("Rua Sete de Setembro, 845"),
                               QStringLiteral("Sala 3\r\nFundos"));
  const int limpeza = pessoa(QStringLiteral("SERRANA PRODUTOS DE LIMPEZA EIRELI"), QStringLiteral("01"),
                             QStringLiteral("225558880001"), QStringLiteral("Avenida Brasil, 1500"));
  // The last argument keeps the document as given; without it the letters would be taken as a CNPJ
  // base and check digits added.
  const int estrangeira = pessoa(QStringLiteral("TECNOLOGÍA DEL PLATA S.A."), QStringLiteral("01"),
                                 QStringLiteral("AR30712345678"), QStringLiteral("Rua dos Andradas, 1001"),
                                 QStringLiteral("Conjunto 402"), true);
  const int informatica = pessoa(QStringLiteral("ARAUCÁRIA INFORMÁTICA LTDA"), QStringLiteral("01"),
                                 QStringLiteral("336669990001"), QStringLiteral("Rua Dom Pedro II, 77"));
  const int rocadeiras =
      pessoa(QStringLiteral("MOTOPEÇAS DO VALE LTDA"), QStringLiteral("01"), QStringLiteral("447770000001"),
             QStringLiteral("Rua Borges de Medeiros, 230"));
  // This person and the next serve in two roles: as managers passed to contrato() and as
  // commission members found through their DESFOR code. Both have to exist before either use.
  const int gestora =
      pessoa(QStringLiteral("MARIA APARECIDA DOS SANTOS"), QStringLiteral("02"), QStringLiteral("529982247"),
             QStringLiteral("Rua das Hortênsias, 155"), QStringLiteral("Casa 2"));
  const int fiscal = pessoa(QStringLiteral("JOÃO PEDRO ALMEIDA"), QStringLiteral("02"),
                            QStringLiteral("168995350"), QStringLiteral("Travessa Ipê, 12"));
  const int aguas = pessoa(QStringLiteral("HIDRÁULICA SERRA GAÚCHA LTDA"), QStringLiteral("01"),
                           QStringLiteral("558881110001"), QStringLiteral("Rua da Estação, 310"));

  const QString lei8666 = QString();
  const QString lei14133 = QStringLiteral("A75II(Art. 75, inc. II, da Lei nº 14.133/21)");

  // City hall: a price-register auction (Law 8.666), an electronic auction and a direct
  // purchase (Law 14.133), an auction of goods, and one procurement already sent.
  struct Lic {
    // In these rows `nlicitacao` is `numlic` plus 9000.
    int numlic, nlicitacao;
    const char* tipo;
    QString artigo;
    const char* objeto;
    int mes;
  };
  const Lic prefeitura[] = {
      {501, 9501, "PRE-MPR-COM", lei8666, "Registro de preços de material de expediente", 2},
      {502, 9502, "PCE-MPR-COM", QStringLiteral("Art. 28, Lei 14.133/2021"),
       "Aquisição de computadores para as escolas", 3},
      {503, 9503, "DPV-NSA-COM", lei14133, "Aquisição de peças para roçadeiras", 4},
      {504, 9504, "LEI-NSA-OUT", QString(), "Leilão de veículos inservíveis", 5},
  };
  for (const Lic& l : prefeitura) {
    // Must equal the PROCLIC given to contrato() further down, where the same text is written out:
    // 501 in 2025 is "000501/25".
    const QString proclic = QStringLiteral("%1/%2").arg(l.numlic, 6, 10, QLatin1Char('0')).arg(aa());
    licitacao(l.numlic, l.nlicitacao, 1, proclic, QString::fromLatin1(l.tipo), l.artigo,
              QString::fromUtf8(l.objeto), dia(l.mes, 3));
    // Events take the NLICITACAO, while licitacao() above received both keys. The four events of
    // each procurement are numbered 1 to 4 on days 3, 15, 25 and 28, days that exist even in
    // February.
    evento(QStringLiteral("L"), l.nlicitacao, {}, QStringLiteral("INT"), QStringLiteral("ABE"),
           QStringLiteral("EDI"), 1, dia(l.mes, 3));
    evento(QStringLiteral("L"), l.nlicitacao, {}, QStringLiteral("JUL"), QStringLiteral("JUL"),
           QStringLiteral("ATA"), 2, dia(l.mes, 15));
    evento(QStringLiteral("L"), l.nlicitacao, {}, QStringLiteral("HOM"), QStringLiteral("HOM"),
           QStringLiteral("HOM"), 3, dia(l.mes, 25));
    evento(QStringLiteral("L"), l.nlicitacao, {}, QStringLiteral("ENC"), QStringLiteral("ENC"),
           QStringLiteral("TER"), 4, dia(l.mes, 28));
  }
  licitacao(505, 9505, 1, QStringLiteral("000505/%1").arg(aa()), QStringLiteral("PRE-MPR-SER"), lei8666,
            QStringLiteral("Manutenção da frota (já enviada)"), dia(1, 20), true);
  // The only event of this procurement, and its document has no file.
  evento(QStringLiteral("L"), 9505, {}, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"),
         1, dia(1, 20), false);

  // Bidders of the last session and the suppliers asked for prices.
  const std::pair<int, int> lances[] = {
      {501, papelaria}, {501, limpeza}, {502, informatica}, {502, estrangeira}, {503, rocadeiras}};
  // Each bidder goes into session 1, the single session licitacao() creates. 504 has no bidders.
  for (const auto& [numlic, codif] : lances)
    x(QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, DB) VALUES (?, 1, ?, "
                     "'A', 'S', 0)"),
      {numlic, codif});
  // The price quotation belongs to the direct purchase 503 and is dated 20 March, before its
  // opening on 3 April.
  x(QStringLiteral(
        "INSERT INTO CADORC (ID_CADORC, NUMLIC, LIBERADO_TELA, DATA, DB) VALUES (1, 503, 'L', ?, 0)"),
    {dia(3, 20)});
  for (const int codif : {rocadeiras, limpeza}) {
    x(QStringLiteral("INSERT INTO FCADORC (ID_CADORC, CODIF, DB) VALUES (1, ?, 0)"), {codif});
    // The lower price, 380.0000 against 415.5000, belongs to the supplier that is also the bidder
    // of 503, so the quotation and the bidder list agree on who wins.
    x(QStringLiteral("INSERT INTO ICADORC (ID_CADORC, ITEM, CODIF, VLRUNI, DB) VALUES (1, 1, ?, ?, 0)"),
      {codif, codif == rocadeiras ? QStringLiteral("380.0000") : QStringLiteral("415.5000")});
  }

  // Commissions of every kind with every role.
  comissao(
      1, QStringLiteral("G"), dia(1, 10), QStringLiteral("15/%1").arg(ano_), 501,
      {{QStringLiteral("JOÃO PEDRO ALMEIDA"), QStringLiteral("Pregoeiro"), QStringLiteral("Servidor Efetivo"),
        QStringLiteral("Agente Administrativo"), QString::number(fiscal)},
       {QStringLiteral("LUCIANA FERREIRA"), QStringLiteral("Equipe de Apoio"),
        QStringLiteral("Cargo Comissão"), QStringLiteral("Assessora de Compras")},
       {QStringLiteral("PAULO ROBERTO LIMA"), QStringLiteral("Equipe de Apoio"),
        QStringLiteral("Emprego Temporário"), QStringLiteral("Auxiliar Administrativo")}});
  // GeradorProcessos later looks up the lowest 'P' commission of company 1 for its works
  // competition, and the lowest 'G' one, created just above, for its auction.
  comissao(1, QStringLiteral("P"), dia(1, 12), QStringLiteral("7/%1").arg(ano_), 502,
           {{QStringLiteral("MARIA APARECIDA DOS SANTOS"), QStringLiteral("Presidente"),
             QStringLiteral("Servidor Efetivo"), QStringLiteral("Contadora"), QString::number(gestora)},
            {QStringLiteral("CARLOS EDUARDO MÜLLER"), QStringLiteral("Secretario"), QStringLiteral("Outra"),
             QStringLiteral("Estagiário")},
            {QStringLiteral("ANA BEATRIZ KLEIN"), QStringLiteral("Membro"), QStringLiteral("Agente Político"),
             QStringLiteral("Secretária de Administração")},
            {QStringLiteral("RICARDO TONIOLO"), QStringLiteral("Suplente"),
             QStringLiteral("Servidor Efetivo"), QStringLiteral("Engenheiro Civil")}});
  comissao(1, QStringLiteral("S"), dia(2, 1), QStringLiteral("22/%1").arg(ano_), 503,
           {{QStringLiteral("FERNANDA ROSSI"), QStringLiteral("Agente de Contratação"),
             QStringLiteral("Servidor Efetivo"), QStringLiteral("Agente de Contratação")},
            {QStringLiteral("TIAGO BERTOLDI"), QStringLiteral("Servidor Designado"),
             QStringLiteral("Servidor Efetivo"), QStringLiteral("Técnico em Contabilidade")}});
  // The auctioneer's commission goes to 504, the auction of goods; neither member has a DESFOR
  // code.
  comissao(1, QStringLiteral("E"), dia(4, 20), QStringLiteral("31/%1").arg(ano_), 504,
           {{QStringLiteral("OSVALDO PERIN"), QStringLiteral("Leiloeiro"), QStringLiteral("Outra"),
             QStringLiteral("Leiloeiro Oficial")},
            {QStringLiteral("LUCIANA FERREIRA"), QStringLiteral("Membro"), QStringLiteral("Cargo Comissão"),
             QStringLiteral("Assessora de Compras")}});

  // City-hall contracts: complete, with their documents.
  contrato(QStringLiteral("0901/%1").arg(aa()), 1, 9501, QStringLiteral("000501/%1").arg(aa()), papelaria,
           1845090, dia(3, 5), true, gestora, true);
  // 0901 is concluded in May: the run of 31/05 marks it as sent.
  evento(QStringLiteral("C"), {}, QStringLiteral("0901/%1").arg(aa()), QString(), QStringLiteral("CON"),
         QStringLiteral("TER"), 2, dia(5, 20), true, QStringLiteral("Termo de conclusão"));
  // 26700000 cents are 267000.00, split into items of 89000.00 and 178000.00.
  contrato(QStringLiteral("0902/%1").arg(aa()), 1, 9502, QStringLiteral("000502/%1").arg(aa()), informatica,
           26700000, dia(4, 10), true, fiscal, true);
  x(QStringLiteral(
        "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, TERMO, DTLAN, DATAABERTURA, "
        "DATAENCERRAMENTO, TIPO_TCE, TIPOHIST, VALOR, DB) VALUES (NULL, ?, 1, ?, ?, ?, 1, "
        "'Acréscimo de 10 computadores', 2670000.00, 0)"),
    {QStringLiteral("0902/%1").arg(aa()), dia(9, 1), dia(9, 1), QDate(ano_, 12, 31)});
  // The addendum's document hangs on a contract event, numbered 2 because the signature took 1.
  evento(QStringLiteral("C"), {}, QStringLiteral("0902/%1").arg(aa()), QString(), QStringLiteral("TAD"),
         QStringLiteral("TAD"), 2, dia(9, 1), true, QStringLiteral("Primeiro termo aditivo"));
  // evento_ still holds the code of the event just written, so this must follow that call
  // directly; another event in between would receive the TERMO instead. The 1 is the TERMO of the
  // addendum inserted above.
  x(QStringLiteral("UPDATE MAVIK_EVENTO SET TERMO = 1 WHERE CODEVENTO = ?"), {evento_});

  // The water autarchy: an event and a contract without their files, a contract without
  // items (its value then differs from their total).
  licitacao(511, 9511, 4, QStringLiteral("000511/%1").arg(aa()), QStringLiteral("PRE-MPR-SER"), lei8666,
            QStringLiteral("Manutenção de redes de água"), dia(3, 10));
  evento(QStringLiteral("L"), 9511, {}, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"),
         1, dia(3, 10));
  // The homologation exists but its document has no file, while the opening above has one.
  evento(QStringLiteral("L"), 9511, {}, QStringLiteral("HOM"), QStringLiteral("HOM"), QStringLiteral("HOM"),
         2, dia(3, 30), false);
  comissao(4, QStringLiteral("G"), dia(2, 15), QStringLiteral("3/%1").arg(ano_), 511,
           {{QStringLiteral("SIMONE GASPARIN"), QStringLiteral("Pregoeiro"),
             QStringLiteral("Servidor Efetivo"), QStringLiteral("Técnica Administrativa")}});
  x(QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, DB) VALUES (511, 1, ?, "
                   "'A', 'S', 0)"),
    {aguas});
  // The first `false` leaves out the item rows, so only the 98000.00 in VALCON tells the
  // contract's value; the second leaves the signature document without a file.
  contrato(QStringLiteral("0911/%1").arg(aa()), 4, 9511, QStringLiteral("000511/%1").arg(aa()), aguas,
           9800000, dia(4, 5), false, fiscal, false);

  // The culture foundation: a commission without its act.
  licitacao(521, 9521, 5, QStringLiteral("000521/%1").arg(aa()), QStringLiteral("DPV-NSA-SER"), lei14133,
            QStringLiteral("Sonorização do festival de inverno"), dia(5, 6));
  evento(QStringLiteral("L"), 9521, {}, QStringLiteral("INT"), QStringLiteral("ABE"), QStringLiteral("EDI"),
         1, dia(5, 6));
  // The typed null makes comAto false, so the number, file and type of the act stay null while the
  // commission and its member are still written.
  comissao(5, QStringLiteral("S"), dia(5, 2), QVariant(QMetaType(QMetaType::QString)), 521,
           {{QStringLiteral("RENATA VOLPATO"), QStringLiteral("Agente de Contratação"),
             QStringLiteral("Servidor Efetivo"), QStringLiteral("Coordenadora")}});
  t.confirmar();
}

}  // namespace

// Runs the generators in the order their data requires: GeradorLicitacon creates the commissions
// that gerarLicitacaoProcessos() looks up and the events whose numbering it continues. The first
// two confirm their own transactions, so a failure in a later step doesn't undo them. The output
// folder goes into the INI file last, once the generators have returned.
void gerarLicitacon(ConexaoFB& conexao, int ano, const QString& pastaSaida,
                    const QString& arquivoMavikParamDados) {
  GeradorLicitacon(conexao, ano).gerar();
  gerarLicitacaoProcessos(conexao, ano);
  gerarContratosLicitacon(conexao, ano);
  gerarLicitacaoItens(conexao, ano);
  ArquivoIni ini(arquivoMavikParamDados);
  ini.escrever(QStringLiteral("MAVIK"), QStringLiteral("CAMINHOLC"), pastaSaida);
  // The new value is set in the object first and saved here.
  ini.salvar();
}

}  // namespace mavik::demo
