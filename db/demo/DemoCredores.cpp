// Creditors of the demo: companies, people, the payroll creditor of each entity and
// the responsible persons of the supplementary register.
#include "GeradorMovimento.h"

#include "GeradorDemo.h"

namespace mavik::demo::movimento {
namespace {

const char* const kNomes[] = {"José",   "João",   "Antônio", "Márcia",    "Luís",    "Inês",     "Cláudia",
                              "Sérgio", "Fábio",  "Vânia",   "Conceição", "Joaquim", "Lúcia",    "Gonçalo",
                              "Mônica", "Rômulo", "Tânia",   "Érico",     "Ângela",  "Françoise"};
const char* const kSobrenomes[] = {
    "da Silva", "Gonçalves", "Simões",    "da Conceição", "Araújo",  "Magalhães",  "Brandão", "Falcão",
    "Patrício", "Estevão",   "Guimarães", "Lângaro",      "Zanatta", "Bortolotto", "Müller",  "Schäfer"};
const char* const kPrefixos[] = {"COMERCIAL",    "DISTRIBUIDORA", "CONSTRUTORA", "AUTO PEÇAS",
                                 "PAPELARIA",    "MADEIREIRA",    "TRANSPORTES", "FARMÁCIA",
                                 "AGROPECUÁRIA", "INFORMÁTICA",   "GRÁFICA",     "ELÉTRICA"};
const char* const kNucleos[] = {
    "SÃO JOÃO",       "ARAUCÁRIA",     "PINHEIRAL", "SERRA GAÚCHA", "VALE DO TAQUARI",
    "IRMÃOS BRANDÃO", "BOA ESPERANÇA", "ITAÚBA",    "CAPÃO ALTO",   "NOSSA SENHORA APARECIDA",
    "PARAÍSO",        "TRÊS MARIAS"};
const char* const kSufixos[] = {"LTDA", "ME", "EIRELI", "S.A.", "LTDA - EPP"};

}  // namespace

// Upper-casing comes after the joining, so particles and accented letters follow it: "José da
// Silva Müller" becomes "JOSÉ DA SILVA MÜLLER". Nothing here keeps the two surnames from being the
// same.
QString Gerador::nomePessoa() {
  return (s(um(kNomes)) + QLatin1Char(' ') + s(um(kSobrenomes)) + QLatin1Char(' ') + s(um(kSobrenomes)))
      .toUpper();
}

// Draws the nine base digits, has cpfComDigitos add the check digits, and then cuts the eleven
// digits 3-3-3-2: base 123456789 gives 123.456.789-09.
QString Gerador::novoCpf() {
  QString base;
  for (int i = 0; i < 9; ++i) base += QChar(QLatin1Char('0' + sorteio(0, 9)));
  // A CPF of one repeated digit satisfies the check-digit arithmetic but is conventionally
  // rejected, so the ninth digit is changed: 777777777 becomes 777777771, and 111111111 becomes
  // 111111112.
  if (base.count(base.at(0)) == 9) base[8] = QLatin1Char(base.at(8) == QLatin1Char('1') ? '2' : '1');
  const QString c = cpfComDigitos(base);
  return c.mid(0, 3) + QLatin1Char('.') + c.mid(3, 3) + QLatin1Char('.') + c.mid(6, 3) + QLatin1Char('-') +
         c.mid(9);
}

// The draw starts at 10000000, so the root has eight digits without padding; with the branch 0001
// it makes the twelve digits that the two check digits complete.
QString Gerador::novoCnpj() {
  return cnpjPontuado(
      cnpjComDigitos(QStringLiteral("%1").arg(sorteio(10000000, 99999999)) + QStringLiteral("0001")));
}

// Writes one row of DESFOR and returns its code. It opens no transaction of its own and relies on
// the one credores holds. People get a CPF, type 02 and no INEST; companies get a CNPJ, type 01
// and a random INEST.
int Gerador::inserirCredor(const QString& nome, bool pessoaFisica, const QString& cargo, const QString& crc) {
  // The key is assigned here, so the caller can store the code without reading the row back.
  const int codif = ++ultimoCodif_;
  const QString doc = pessoaFisica ? novoCpf() : novoCnpj();
  c_.executar(
      QStringLiteral(
          "INSERT INTO DESFOR (CODIF, NOME, INSMF, INEST, INSCIM, ENDER, BAIRRO, CEPCI, UF, CEP, TELEF, "
          "CODTIP, ESTRANGEIRO, CARGO, CRCINSC, DB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'RS', ?, ?, ?, 'N', ?, "
          "?, 0)"),
      {codif, nome.left(60), doc,
       pessoaFisica ? nulo() : QVariant(QString::number(sorteio(100000000, 999999999))),
       QString::number(sorteio(1000, 99999)),
       QStringLiteral("Rua %1, %2").arg(s(um(kNucleos)).toLower()).arg(sorteio(1, 2500)),
       chance(50) ? QStringLiteral("Centro") : QStringLiteral("São Cristóvão"),
       QStringLiteral("São Valentim das Araucárias"), QStringLiteral("95%1-000").arg(sorteio(100, 999)),
       QStringLiteral("(54) 3%1-%2").arg(sorteio(100, 999)).arg(sorteio(1000, 9999)),
       pessoaFisica ? QStringLiteral("02") : QStringLiteral("01"), texto(cargo), texto(crc)});
  return codif;
}

// Suppliers come first because the entity loop takes one of them, and empenhos later draws its
// creditors from the two lists filled here. With escala_ 1 there are 42 companies and 14 people.
void Gerador::credores() {
  TransacaoFB t(c_);
  const int nEmpresas = 30 + 12 * escala_;
  const int nPessoas = 10 + 4 * escala_;
  for (int i = 0; i < nEmpresas; ++i)
    fornecedoresPJ_ << inserirCredor(
        s(um(kPrefixos)) + QLatin1Char(' ') + s(um(kNucleos)) + QLatin1Char(' ') + s(um(kSufixos)), false);
  for (int i = 0; i < nPessoas; ++i) fornecedoresPF_ << inserirCredor(nomePessoa(), true);
  // Payroll creditors (one per entity) and the responsible persons of the register.
  for (const EntidadeMovimento& e : entidades_) {
    // Stored by entity code, this is the creditor empenhos gives to every personnel commitment.
    // The prefix has 21 characters, so with 40 of the entity's name the text reaches 61 and
    // inserirCredor keeps 60.
    folha_[e.codigo] = inserirCredor(QStringLiteral("FOLHA DE PAGAMENTO - ") + e.nome.left(40), false);
    const int titular = inserirCredor(nomePessoa(), true,
                                      e.tipo == 2 ? QStringLiteral("PRESIDENTE DA CÂMARA")
                                                  : (e.tipo == 1 ? QStringLiteral("PREFEITO MUNICIPAL")
                                                                 : QStringLiteral("DIRETOR-PRESIDENTE")));
    // The accountant is the only creditor given a CRC number; the update of TABEMPRESA below reads
    // it back from DESFOR.
    const int contador = inserirCredor(nomePessoa(), true, QStringLiteral("CONTADOR"),
                                       QStringLiteral("RS-0%1/O").arg(sorteio(10000, 99999)));
    const int controle = inserirCredor(nomePessoa(), true, QStringLiteral("CONTROLADOR INTERNO"));
    // Every entity names the same first company as its provider, which the loop above has already
    // inserted.
    const int empresaTi = fornecedoresPJ_.first();
    // Values are matched by position: the holder fills both RESPENTE columns, and the accountant
    // fills the next three after the provider company.
    c_.executar(
        QStringLiteral(
            "INSERT INTO MAVIK_CADASTRO (PK_MAVIK_CADASTRO, SEQUENCIA, EMPRESA, CODIF_RESPENTE, "
            "CODIF_RESPENTE_EPOCA, CODIF_EMPRESA_PREST, CODIF_RESPEMP_PREST, CODIF_RESPGERADADOS, "
            "CODIF_CONTABILISTA, CODIF_CONTRINT, OBS, OBS30, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, 0)"),
        {e.codigo, e.codigo, titular, titular, empresaTi, contador, contador, contador, controle,
         // The pension fund has left its note empty; the others typed theirs over two lines.
         e.codigo == 3 ? QStringLiteral("")
                       : QStringLiteral("Informações geradas pelo setor de contabilidade.\r\n"
                                        "Conferidas pelo controle interno."),
         QStringLiteral("Sem ressalvas")});
    // Name and CRC are copied from the accountant's row, so this must follow its insertion; with
    // no such row the subselects would give null.
    c_.executar(
        QStringLiteral("UPDATE TABEMPRESA SET CRC_CONT = (SELECT CRCINSC FROM DESFOR WHERE CODIF = ?), "
                       "NOME_CONT = (SELECT NOME FROM DESFOR WHERE CODIF = ?) WHERE EMPRESA = ?"),
        {contador, contador, e.codigo});
  }
  t.confirmar();
}

}  // namespace mavik::demo::movimento
