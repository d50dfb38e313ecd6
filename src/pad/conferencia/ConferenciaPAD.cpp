/*
 * Checks a set of fixed-width PAD text files against their layouts and against one another, and
 * gathers the outcome as a report of rules. The two entry points at the end load the files into a
 * Pasta; conferirLidos then takes the exercise and the period from the headers and runs the rules
 * in a fixed order. A rule stops as not verified when a file it needs is absent, and otherwise
 * collects findings. A field that a record cannot hold leaves a note in its Arquivo, shared state
 * that has to be turned into findings and cleared before the next rule reads fields.
 */
#include "pad/conferencia/ConferenciaPAD.h"

#include "app/texto/Valor.h"
#include "app/texto/Windows1252.h"
#include "pad/conferencia/LeituraArquivoPAD.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>

namespace mavik::conferencia {

namespace {

// At most this many records are named under one finding.
constexpr int kRegistrosPorAchado = 12;

// For messages only: the rules compare Valor with Valor, so the two decimals shown here do not
// decide any result.
QString dinheiro(Valor v) { return v.texto(2, QLatin1Char(',')); }

// The records of a finding: the first kRegistrosPorAchado named, the others only
// counted, so that a rule gathering the records of every line of a file of millions
// keeps a dozen names, not millions.
class Registros {
 public:
  Registros() = default;
  // Goes through operator<<, so the cap and the count hold for a literal list as they do for
  // records added one by one.
  Registros(std::initializer_list<QString> nomes) {
    for (const QString& n : nomes) *this << n;
  }
  // Being implicit, it lets conferirCabecalhos hand its QStringList straight to achar.
  Registros(const QStringList& nomes) {  // NOLINT: a list of records is records
    for (const QString& n : nomes) *this << n;
  }
  // The count goes on after the names stop, so total_ is at least primeiros_.size(), and the
  // difference is what lista() shows as "e mais".
  Registros& operator<<(const QString& nome) {
    if (primeiros_.size() < kRegistrosPorAchado) primeiros_ << nome;
    ++total_;
    return *this;
  }
  // The name is made only while it will be shown.
  template <typename Nome>
  void anotar(Nome&& nome) {
    // The callable runs at once or not at all and is not kept, so callers may capture the loop
    // index by reference. On a file with a million bad lines the text is built twelve times.
    if (primeiros_.size() < kRegistrosPorAchado) primeiros_ << nome();
    ++total_;
  }
  // Records past the named ones, counted only.
  void contarMais(qsizetype n) { total_ += n; }
  // This one's records, then the other's, as in one list.
  Registros operator+(const Registros& outros) const {
    // The left operand's names come first and take the room. With 12 names of 20 records on the
    // left and 3 of 3 on the right, the result still shows the left's 12 names, counts 23, and
    // lista() ends with 11 more.
    Registros r = *this;
    for (const QString& n : outros.primeiros_)
      if (r.primeiros_.size() < kRegistrosPorAchado) r.primeiros_ << n;
    r.total_ += outros.total_;
    return r;
  }
  // The number of records met, not of names kept. The messages that say "%1 registro(s)" depend on
  // this, as they would otherwise stop at 12.
  qsizetype size() const { return total_; }
  bool isEmpty() const { return total_ == 0; }
  // As a finding shows them: the names, then how many more.
  QStringList lista() const {
    // Works on a copy, so the extra "e mais" entry does not get into primeiros_ and cannot be
    // counted or merged as a record later.
    QStringList l = primeiros_;
    if (total_ > primeiros_.size())
      l << QStringLiteral("(e mais %1 registro(s))").arg(total_ - primeiros_.size());
    return l;
  }

 private:
  // Holds kRegistrosPorAchado names at most; total_ also counts the records that were not named.
  QStringList primeiros_;
  qsizetype total_ = 0;
};

// One file as read, with the layout that says where its fields lie. The layout is pointed to, not
// owned: it belongs to the RevisaoLayouts given to the entry points and has to live as long as
// this object. Views returned by bytesDoCampo point into leitura, so leitura must stay unchanged
// while a rule holds such keys.
struct Arquivo {
  QString nome;  // as found in the folder, e.g. "EMPENHO.TXT"
  const LayoutArquivo* layout = nullptr;
  LeituraArquivoPAD leitura;

  // Data lines only, without header and finalizer; an index given to onde, campo or valor runs
  // from 0 to linhas() - 1.
  int linhas() const { return int(leitura.dados.size()); }
  // Data line i is line i + 2 of the file (the header is line 1).
  QString onde(int i) const { return QStringLiteral("%1 linha %2").arg(nome).arg(i + 2); }

  // A field a record is too short to hold reads as empty and is noted: the rule that
  // asked for it reports it (a file of another layout revision).
  mutable std::map<QString, Registros> camposFaltando;

  // Null in two cases: the layout has no field of that name, or line i ends before the field does.
  // Both leave a note under the field's name, written through a mutable member although the method
  // is const. Two rules must therefore not run at the same time over one folder, or their notes
  // would mix.
  const CampoLayout* campoPresente(int i, const QString& nomeCampo) const {
    const CampoLayout* c = layout->campo(nomeCampo);
    if (!c || leitura.dados.tamanho(i) < c->fim()) {
      // The name is built inside anotar, so a whole file of short lines costs a dozen texts for
      // each field.
      camposFaltando[nomeCampo].anotar([&] { return onde(i); });
      return nullptr;
    }
    return c;
  }

  // The text is not trimmed, so keys built from it include the padding; two files agree on a code
  // when their fields agree on the full width.
  QString campo(int i, const QString& nomeCampo) const { return deWindows1252(bytesDoCampo(i, nomeCampo)); }
  // The field's bytes in the file, one a character: a key read without decoding it.
  QByteArrayView bytesDoCampo(int i, const QString& nomeCampo) const {
    // An absent field gives an empty view, which callers may look up or test like any other.
    // inicio counts from 1 and sliced from 0, hence the minus one.
    const CampoLayout* c = campoPresente(i, nomeCampo);
    if (!c) return {};
    return leitura.dados.bytes(i).sliced(c->inicio - 1, c->largura);
  }

  // An amount field: an unreadable one counts as zero (the file's frame rule reports it).
  Valor valor(int i, const QString& nomeCampo) const {
    // A field that is not there also counts as zero, so the sum goes on; the note left by
    // campoPresente keeps the gap from passing in silence.
    const CampoLayout* c = campoPresente(i, nomeCampo);
    if (!c) return {};
    return valorDoCampo(*layout, *c, leitura.dados.bytes(i)).value_or(Valor());
  }
};

// The files of one check, keyed by layout name and not by the name on disk, so "empenho.txt" is
// found as EMPENHO. The map's nodes do not move, which lets rules keep pointers and references to
// an Arquivo. ano and fimDoPeriodo are empty until conferirLidos fills them, and that has to
// happen before the rules run.
struct Pasta {
  std::map<QString, Arquivo> arquivos;  // by layout name
  std::map<QString, QString> naoLidos;  // by layout name: why the name found was not read
  QString ano;                          // exercise year, from the headers
  QString fimDoPeriodo;                 // DDMMYYYY, from the headers

  // Null when the file is absent. The rules dereference the result without a test for the files
  // they have already passed to exigir.
  const Arquivo* operator()(const QString& nome) const {
    auto it = arquivos.find(nome);
    return it == arquivos.end() ? nullptr : &it->second;
  }
};

// The records a rule meets, kept as where they lie and named only when a finding shows
// them: a rule that follows every line of a file makes no text for the lines that agree.
class LinhasVistas {
 public:
  // Keeps the address of the Arquivo, which must stay in place until registros() has been called;
  // the Pasta's map guarantees that during the rules.
  void anotar(const Arquivo& a, int i) {
    if (primeiras_.size() < kRegistrosPorAchado) primeiras_.emplace_back(&a, i);
    ++total_;
  }
  // Names the kept lines and adds the rest as a bare count. For 20 lines seen, 12 become text and
  // contarMais receives 8, so the finding reads the same as one filled through Registros.
  Registros registros() const {
    Registros r;
    for (const auto& [a, i] : primeiras_) r << a->onde(i);
    r.contarMais(total_ - qsizetype(primeiras_.size()));
    return r;
  }

 private:
  // Position pairs cost no text, which matters because conferirEstagiosPorEmpenho keeps one such
  // list for every commitment, while it shows the lists of the broken ones only.
  std::vector<std::pair<const Arquivo*, int>> primeiras_;
  qsizetype total_ = 0;
};

// Sets the status together with the finding, so a rule body needs no closing step to say that it
// failed. Without records the finding stands on its description alone, as totals do.
void achar(ResultadoRegra& r, const QString& descricao, const Registros& registros = {}) {
  r.situacao = SituacaoRegra::ComAchados;
  r.achados.push_back({descricao, registros.lista()});
}

// Marks the rule "not verified" when one of the files it needs is absent.
bool exigir(const Pasta& p, ResultadoRegra& r, const QStringList& nomes) {
  // Gathers all the absent names before answering, so the observation lists them together and not
  // just the first. A caller must return r at once on false: the lines after the call dereference
  // the files asked for.
  QStringList faltam;
  for (const QString& n : nomes)
    if (!p(n)) faltam << n + QStringLiteral(".TXT");
  if (faltam.isEmpty()) return true;
  r.situacao = SituacaoRegra::NaoVerificada;
  r.observacao = QStringLiteral("não verificado: ausente(s) ") + faltam.join(QStringLiteral(", "));
  return false;
}

// ---------------------------------------------------------------------------------
// Frame

// Digits are ASCII: the same test reads a field as text or as the Windows-1252 bytes of
// its line, which the frame check reads without decoding them.
template <typename Texto>
bool soDigitos(Texto s) {
  // True for an empty text, so callers that need at least one digit test the size or emptiness as
  // well. Bytes above 127 fall outside the range whether char is signed or not.
  return std::all_of(s.begin(), s.end(), [](auto c) { return c >= u'0' && c <= u'9'; });
}

// Whether digits of cents fit the money type (the wide amounts of TCE_4111 may not).
bool cabeNoValor(QByteArrayView digitos) {
  // The limit is a hundredth of the 64-bit range, 92233720368547758. The digits are summed as a
  // number, so leading zeros in a wide field do no harm.
  constexpr qint64 limite = std::numeric_limits<qint64>::max() / 100;
  qint64 c = 0;
  for (const char ch : digitos) {
    const int d = ch - '0';
    // The test c * 10 + d > limite turned round so that it cannot overflow itself. With c =
    // 9223372036854775, a last digit 8 gives (limite - 8) / 10 = c and passes, while 9 gives one
    // less and is refused.
    if (c > (limite - d) / 10) return false;
    c = c * 10 + d;
  }
  // No digits at all is not an amount, although the loop found nothing wrong.
  return !digitos.isEmpty();
}

// A DDMMYYYY date of the calendar (digits already checked).
bool dataExistente(QByteArrayView ddmmaaaa) {
  // Reads n digits from offset de without checking them: a letter would give a meaningless number,
  // not an error, hence the precondition on the caller.
  const auto numero = [&](qsizetype de, qsizetype n) {
    int v = 0;
    for (const char ch : ddmmaaaa.sliced(de, n)) v = v * 10 + (ch - '0');
    return v;
  };
  // The size is tested first, as the slices would run past a shorter field. 29022024 is accepted
  // and 31022024 refused, since QDate knows the length of each month.
  return ddmmaaaa.size() == 8 && QDate(numero(4, 4), numero(2, 2), numero(0, 2)).isValid();
}

bool emBranco(QByteArrayView bytes) {
  // Plain spaces settle the usual case without decoding. The second test also accepts other white
  // space, such as a no-break space, which has to be decoded to be recognised.
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; }) ||
         deWindows1252(bytes).trimmed().isEmpty();
}

// Why a field does not fit its kind, or empty.
QString foraDoTipo(const CampoLayout& c, QByteArrayView texto) {
  // The reasons are fixed texts without the offending value. conferirEstrutura uses them in its
  // grouping key, so putting the value in would split one finding into one for each distinct
  // value.
  switch (c.tipo) {
    case TipoCampo::Numerico:
      return soDigitos(texto) ? QString() : QStringLiteral("não numérico");
    case TipoCampo::Valor:
      if (!soDigitos(texto)) return QStringLiteral("não numérico");
      return cabeNoValor(texto) ? QString() : QStringLiteral("valor fora do intervalo");
    case TipoCampo::Data:
      // A date of the calendar, or zeros where the record has none.
      if (!soDigitos(texto)) return QStringLiteral("não numérico");
      // Zeros are tested apart because dataExistente would refuse them: "00000000" has month 0 and
      // day 0.
      return std::all_of(texto.begin(), texto.end(), [](char ch) { return ch == '0'; }) ||
                     dataExistente(texto)
                 ? QString()
                 : QStringLiteral("data inexistente");
    case TipoCampo::Zeros:
      return std::all_of(texto.begin(), texto.end(), [](char ch) { return ch == '0'; })
                 ? QString()
                 : QStringLiteral("deveria conter só zeros");
    case TipoCampo::Brancos:
      return emBranco(texto) ? QString() : QStringLiteral("deveria estar em branco");
    case TipoCampo::Sinal:
      return texto == "+" || texto == "-" ? QString() : QStringLiteral("sinal diferente de \"+\" e \"-\"");
    case TipoCampo::ValorSinalizado: {
      // One leading minus is allowed and cut off before the digits are tested. "-00150" leaves
      // "00150" and passes, "-" leaves nothing and is unreadable, and "+150" fails because the
      // plus is not a digit.
      const QByteArrayView v = texto.sliced(texto.startsWith('-') ? 1 : 0);
      if (v.isEmpty() || !soDigitos(v)) return QStringLiteral("valor ilegível");
      return cabeNoValor(v) ? QString() : QStringLiteral("valor fora do intervalo");
    }
    // Any content fits a text field; bad bytes are looked for over the whole file by
    // conferirBytes.
    case TipoCampo::Texto:
      break;
  }
  return {};
}

// The bytes, as the reader counted them: one character each in Windows-1252.
void conferirBytes(const Arquivo& a, ResultadoRegra& r) {
  // These findings carry no records: the first positions come ready from the reader and go into
  // the description itself.
  const LeituraArquivoPAD& l = a.leitura;
  if (l.bytesRuins > 0)
    achar(r, QStringLiteral(
                 "%1 byte(s) fora do Windows-1252 de um byte por caractere (controles ou sem uso): %2")
                 .arg(l.bytesRuins)
                 .arg(l.primeirosBytesRuins.join(QStringLiteral("; "))));
  if (l.caracteresUtf8 > 0)
    achar(r, QStringLiteral("o arquivo parece gravado em UTF-8 (%1 caractere(s) de mais de um byte); "
                            "o leiaute pede Windows-1252, um byte por caractere")
                 .arg(l.caracteresUtf8));
}

// Checks one file by itself, from the outside in: what the reader found, the header, the
// finalizer, then the width of each line and its fields. Findings are grouped by cause, so a fault
// repeated on every line gives one finding with a count.
ResultadoRegra conferirEstrutura(const Arquivo& a) {
  ResultadoRegra r;
  r.nome = QStringLiteral("Estrutura de ") + a.nome;
  const LeituraArquivoPAD& l = a.leitura;
  for (const QString& p : l.problemas) achar(r, p);
  conferirBytes(a, r);
  if (l.larguraCabecalho != a.layout->larguraCabecalho)
    achar(r,
          QStringLiteral("cabeçalho com %1 caracteres; o leiaute pede %2")
              .arg(l.larguraCabecalho)
              .arg(a.layout->larguraCabecalho),
          {QStringLiteral("%1 linha 1").arg(a.nome)});
  // left(38) of a shorter header may still be all digits, so the length is tested as well. The
  // else branch depends on this: it cuts dates at offsets 14 and 22, which exist only when the 38
  // digits are there.
  if (!soDigitos(QStringView(l.cabecalho).left(38)) || l.cabecalho.size() < 38)
    achar(r, QStringLiteral("cabeçalho: CNPJ e datas (posições 1 a 38) deveriam ser só dígitos"),
          {QStringLiteral("%1 linha 1").arg(a.nome)});
  else if (!l.cabecalho.mid(14, 4).startsWith(QStringLiteral("0101")) ||
           !QDate::fromString(l.cabecalho.mid(22, 8), QStringLiteral("ddMMyyyy")).isValid())
    achar(r,
          QStringLiteral(
              "cabeçalho: início do exercício \"%1\" deveria ser 1º de janeiro e fim do período \"%2\" "
              "uma data")
              .arg(l.cabecalho.mid(14, 8), l.cabecalho.mid(22, 8)),
          {QStringLiteral("%1 linha 1").arg(a.nome)});
  // Compares with the exact wording the reader puts in problemas, so the two texts have to change
  // together. With fewer than two lines there is no header and finalizer pair, and the checks
  // below would only repeat that as further findings.
  if (l.problemas.contains(QStringLiteral("menos de duas linhas"))) return r;

  const int linhaFinal = a.linhas() + 2;
  // The count is padded with zeros to ten digits: 5 records give "FINALIZADOR0000000005".
  const QString esperado = QStringLiteral("FINALIZADOR%1").arg(a.linhas(), 10, 10, QLatin1Char('0'));
  if (l.finalizador != esperado) {
    // "FINALIZADOR" has 11 characters, so mid(11) is what follows it. A last line that begins
    // otherwise leaves the count empty and falls into the general message below.
    const QString contagem =
        l.finalizador.startsWith(QStringLiteral("FINALIZADOR")) ? l.finalizador.mid(11).trimmed() : QString();
    QString d;
    // Tells a right count in a wrong form from a wrong count. For 5 records "FINALIZADOR5" gets
    // the first message, "FINALIZADOR0000000004" the second. The empty test is needed because
    // soDigitos accepts an empty text.
    if (!contagem.isEmpty() && soDigitos(contagem) && contagem.toLongLong() == a.linhas())
      d = QStringLiteral("finalizador \"%1\" com %2 caracteres, fora da forma \"%3\" (a contagem confere)")
              .arg(l.finalizador.trimmed())
              .arg(l.larguraFinalizador)
              .arg(esperado);
    else
      d = QStringLiteral("finalizador \"%1\"; o arquivo tem %2 registro(s), esperado \"%3\"")
              .arg(l.finalizador.trimmed().left(40))
              .arg(a.linhas())
              .arg(esperado);
    // The finalizer's own line is named, not a data line, so onde() is not used here.
    achar(r, d, {QStringLiteral("%1 linha %2").arg(a.nome).arg(linhaFinal)});
  }

  // The widths the layout admits: the first is the full record, whose fields are checked, and a
  // further one is a short form. An empty list means a file that must have no records, so each
  // line it has lands in porLargura.
  const std::vector<int>& larguras = a.layout->larguras;
  QMap<int, Registros> porLargura;  // wrong widths, with their lines
  QMap<QString, Registros> porCampo;
  for (int i = 0; i < a.linhas(); ++i) {
    // One byte a character: the line's bytes are read as its text.
    const QByteArrayView linha = l.dados.bytes(i);
    // A line of a wrong width is counted once, under its width. Its fields are not read: the
    // positions would be shifted or would lie beyond the end of the line.
    if (std::find(larguras.begin(), larguras.end(), int(linha.size())) == larguras.end()) {
      porLargura[int(linha.size())].anotar([&] { return a.onde(i); });
      continue;
    }
    if (int(linha.size()) != larguras.front()) continue;  // the short form of a text record
    // The slices below are not checked against the line, so the layout must keep every field
    // inside larguras.front(). A new layout with a field past that width would break here.
    for (const CampoLayout& c : a.layout->campos) {
      const QString motivo = foraDoTipo(c, linha.sliced(c.inicio - 1, c.largura));
      // Field and reason together form the key. If 300 lines have an impossible date in one field,
      // that is one finding with 12 lines named and 288 counted.
      if (!motivo.isEmpty())
        porCampo[QStringLiteral("campo %1 (posições %2 a %3): %4")
                     .arg(c.nome)
                     .arg(c.inicio)
                     .arg(c.fim())
                     .arg(motivo)]
            .anotar([&] { return a.onde(i); });
    }
  }
  // With widths 200 and 150 this reads "200 caracteres (ou 150)"; the empty case has to come
  // first, as front() needs an element.
  const QString pedido =
      larguras.empty()
          ? QStringLiteral("nenhum registro")
          : QStringLiteral("%1 caracteres").arg(larguras.front()) +
                (larguras.size() > 1 ? QStringLiteral(" (ou %1)").arg(larguras.back()) : QString());
  for (auto it = porLargura.cbegin(); it != porLargura.cend(); ++it)
    achar(r,
          larguras.empty() ? QStringLiteral("%1 registro(s) num arquivo que o leiaute quer sem registros")
                                 .arg(it.value().size())
                           : QStringLiteral("%1 registro(s) com %2 caracteres; o leiaute pede %3")
                                 .arg(it.value().size())
                                 .arg(it.key())
                                 .arg(pedido),
          it.value());
  for (auto it = porCampo.cbegin(); it != porCampo.cend(); ++it)
    achar(r, QStringLiteral("%1 registro(s) com %2").arg(it.value().size()).arg(it.key()), it.value());
  // The bare count is shown when nothing is wrong; with findings the observation stays empty, as
  // each of them has its own count.
  if (r.achados.isEmpty()) r.observacao = QStringLiteral("%1 registro(s)").arg(a.linhas());
  return r;
}

// The headers of all files: the same CNPJ, dates and name. The value most files carry is
// taken as the folder's; every file that differs is named.
ResultadoRegra conferirCabecalhos(const Pasta& p) {
  // Compares the headers part by part, so a file with a wrong date and a right CNPJ is reported
  // for the date alone. Nothing here depends on a given file being present.
  ResultadoRegra r;
  r.nome = QStringLiteral("Cabeçalhos concordam entre os arquivos");
  // inicio counts from 1, as layouts do, and is lowered by one at the cut. The five parts follow
  // one another without a gap: 1 to 14, 15 to 22, 23 to 30, 31 to 38 and 39 to 118.
  struct Parte {
    const char* nome;
    int inicio, largura;
  } partes[] = {{"CNPJ", 1, 14},
                {"início do exercício", 15, 8},
                {"fim do período", 23, 8},
                {"data das posições 31 a 38", 31, 8},
                {"nome da entidade", 39, 80}};
  for (const Parte& parte : partes) {
    // Each distinct value with the files that carry it; one entry means that all agree.
    QMap<QString, QStringList> valores;
    for (const auto& [nome, a] : p.arquivos)
      valores[a.leitura.cabecalho.mid(parte.inicio - 1, parte.largura)] << a.nome;
    if (valores.size() <= 1) continue;
    // The comparison is strict, so on a tie the value that sorts first stays. If two files end
    // with "30042024" and two with "31032024", the first is taken as the folder's and the other
    // two files are named.
    QString maioria;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
      if (maioria.isNull() || it.value().size() > valores.value(maioria).size()) maioria = it.key();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
      if (it.key() == maioria) continue;
      QStringList registros;
      for (const QString& n : it.value()) registros << n + QStringLiteral(" linha 1");
      achar(r,
            QStringLiteral("%1 \"%2\" difere do da maioria dos arquivos, \"%3\"")
                .arg(QString::fromLatin1(parte.nome), it.key().trimmed(), maioria.trimmed()),
            registros);
    }
  }
  if (r.achados.isEmpty()) r.observacao = QStringLiteral("%1 arquivo(s)").arg(p.arquivos.size());
  return r;
}

// ---------------------------------------------------------------------------------
// Commitments

// The year inside a 13-digit commitment number, as its bytes in the file: "000" + year +
// number, or, as some generators write it, "0" + year + 8 digits. 0 when neither reads
// as a year from 1950 to the year after the exercise.
int anoDoEmpenho(QByteArrayView numero, int exercicio) {
  // The offset after "000" is tried first, and the range of years tells the two forms apart. For
  // exercise 2024, "0002024000123" gives 2024 at offset 3. "0202400000123" gives 2400 there, which
  // is out of range, and then 2024 at offset 1.
  for (const qsizetype inicio : {3, 1}) {
    // Keeps the slice inside the number; the empty view of a record too short for the field passes
    // through here and ends as 0.
    if (numero.size() < inicio + 4) continue;
    const QByteArrayView ano = numero.sliced(inicio, 4);
    if (!soDigitos(ano)) continue;
    int v = 0;
    for (const char c : ano) v = v * 10 + (c - '0');
    if (v >= 1950 && v <= exercicio + 1) return v;
  }
  return 0;
}

// What the three stage files say of one commitment. The amounts build up while the files are read,
// so the comparisons between them have to wait until the last file is done.
struct Estagios {
  Valor empenhado, liquidado, pago;
  bool anterior = false;       // of an earlier year, carried into this one
  bool naoProcessado = false;  // carried over and liquidated in LIQUIDAC: not liquidated before
  Registros liquidadasAntes;   // its LIQUIDAC lines dated before the exercise
  QString dataAntes;           // the first of those dates, DD/MM/YYYY
  LinhasVistas registros;
};

// The year of a DDMMYYYY date field's bytes, or 0.
int anoDaData(QByteArrayView data) {
  // 0 stands for no usable date; a field of zeros gives it too, so a record without a date is not
  // taken for an old one.
  if (data.size() != 8 || !soDigitos(data)) return 0;
  int v = 0;
  for (const char c : data.sliced(4)) v = v * 10 + (c - '0');
  return v;
}

// Adds up the stages of each commitment in three passes: EMPENHO creates the entries, LIQUIDAC and
// PAGAMENT add to them, and only then are the totals compared. One line may break the order while
// the sums keep it, so nothing is judged line by line.
ResultadoRegra conferirEstagiosPorEmpenho(const Pasta& p) {
  ResultadoRegra r;
  r.nome = QStringLiteral("Por empenho: pago ≤ liquidado ≤ empenhado");
  if (!exigir(p, r, {QStringLiteral("EMPENHO"), QStringLiteral("LIQUIDAC"), QStringLiteral("PAGAMENT")}))
    return r;
  // A commitment of an earlier year carried into the year (restos a pagar) is either
  // unprocessed, not liquidated when the year began (ledger 3211): LIQUIDAC carries its
  // liquidations of this year and paid <= liquidated holds as for the year's own; or
  // processed, liquidated in its own year (3212): LIQUIDAC leaves it out, as its
  // liquidation was sent that year, and only paid <= committed holds. A LIQUIDAC line of
  // such a commitment dated before the exercise repeats a liquidation already sent.
  // Keyed by the number's bytes in the file, which the folder keeps while it is checked.
  QHash<QByteArrayView, Estagios> porEmpenho;
  const int exercicio = p.ano.toInt();
  const Arquivo& emp = *p(QStringLiteral("EMPENHO"));
  for (int i = 0; i < emp.linhas(); ++i) {
    const QByteArrayView n = emp.bytesDoCampo(i, QStringLiteral("EMPENHO"));
    // A number may stand on several EMPENHO lines, whose amounts add up. The entry is created, and
    // its year judged, at the first of them.
    auto it = porEmpenho.find(n);
    if (it == porEmpenho.end()) {
      it = porEmpenho.insert(n, Estagios());
      it->anterior = anoDoEmpenho(n, exercicio) != exercicio;
    }
    it->empenhado += emp.valor(i, QStringLiteral("VALOR"));
    it->registros.anotar(emp, i);
  }
  // One loop serves both files; liquidacao selects the total that a line adds to. EMPENHO has to
  // be complete before it, because lines of a number with no entry are passed over.
  for (const char* nome : {"LIQUIDAC", "PAGAMENT"}) {
    const Arquivo& a = *p(QString::fromLatin1(nome));
    const bool liquidacao = a.layout->arquivo == u"LIQUIDAC";
    for (int i = 0; i < a.linhas(); ++i) {
      const auto it = porEmpenho.find(a.bytesDoCampo(i, QStringLiteral("EMPENHO")));
      if (it == porEmpenho.end()) continue;  // the reference rule names it
      (liquidacao ? it->liquidado : it->pago) += a.valor(i, QStringLiteral("VALOR"));
      it->registros.anotar(a, i);
      // From here on only LIQUIDAC lines of carried-over commitments matter. Payments say nothing
      // about whether a commitment was liquidated in this year.
      if (!liquidacao || !it->anterior) continue;
      // One LIQUIDAC line is enough to choose the stricter comparison in pagoAlem, whatever its
      // date.
      it->naoProcessado = true;
      const QByteArrayView data = a.bytesDoCampo(i, QStringLiteral("DATA"));
      const int ano = anoDaData(data);
      // For exercise 2024 a line dated 15122023 gives 2023 and is noted; one dated 10012024 is
      // this year's and passes.
      if (ano == 0 || ano >= exercicio) continue;
      // Has to stand before the anotar below: once the first line is noted the list is no longer
      // empty, and dataAntes keeps that line's date. It is the first in file order, not the
      // earliest.
      if (it->liquidadasAntes.isEmpty())
        it->dataAntes =
            QStringLiteral("%1/%2/%3")
                .arg(QString::fromLatin1(data.sliced(0, 2)), QString::fromLatin1(data.sliced(2, 2)),
                     QString::fromLatin1(data.sliced(4, 4)));
      it->liquidadasAntes.anotar([&] { return a.onde(i); });
    }
  }
  // The findings in the order of the commitment numbers.
  const auto pagoAlem = [](const Estagios& e) {
    // A processed commitment of 1000 with 800 paid has no LIQUIDAC line, so its liquidated total
    // is 0; measured against that, the payment would be wrong. It is measured against the 1000
    // committed instead. The other commitments are held to what was liquidated.
    return e.anterior && !e.naoProcessado ? e.pago > e.empenhado : e.pago > e.liquidado;
  };
  // A hash has no order to rely on, so the broken entries are sorted here by number. The pointers
  // stay good because porEmpenho is not changed after this, and decoding is limited to the numbers
  // that will be shown.
  std::map<QString, const Estagios*> quebrados;
  int anteriores = 0, naoProcessados = 0;
  for (auto it = porEmpenho.cbegin(); it != porEmpenho.cend(); ++it) {
    const Estagios& e = it.value();
    anteriores += e.anterior ? 1 : 0;
    naoProcessados += e.naoProcessado ? 1 : 0;
    // Three independent causes lead here; the loop below has to find out again which of them
    // apply.
    if (e.liquidado > e.empenhado || pagoAlem(e) || !e.liquidadasAntes.isEmpty())
      quebrados.emplace(deWindows1252(it.key()), &e);
  }
  for (const auto& [numero, e] : quebrados) {
    // Reported apart from the amounts, so one commitment can yield two findings: this one with
    // just the old lines, the next with the lines of all the stages.
    if (!e->liquidadasAntes.isEmpty())
      achar(r,
            QStringLiteral("empenho %1, de exercício anterior: %2 liquidação(ões) datada(s) antes do "
                           "exercício (a primeira em %3); a liquidação de um resto a pagar processado foi "
                           "enviada no seu ano e não volta ao LIQUIDAC")
                .arg(numero)
                .arg(e->liquidadasAntes.size())
                .arg(e->dataAntes),
            e->liquidadasAntes);
    // Leaves out commitments that came in for their old dates alone and whose amounts are in
    // order.
    if (e->liquidado <= e->empenhado && !pagoAlem(*e)) continue;
    QStringList quebras;
    if (e->liquidado > e->empenhado) quebras << QStringLiteral("liquidado maior que o empenhado");
    // The wording follows the same choice as pagoAlem, so the message names the total that was
    // really compared; change the two together.
    if (pagoAlem(*e))
      quebras << (e->anterior && !e->naoProcessado ? QStringLiteral("pago maior que o empenhado")
                  : e->anterior ? QStringLiteral("pago maior que o liquidado; resto a pagar não processado, "
                                                 "liquidado no LIQUIDAC deste exercício")
                                : QStringLiteral("pago maior que o liquidado"));
    achar(r,
          QStringLiteral("empenho %1: empenhado %2, liquidado %3, pago %4 (%5)")
              .arg(numero, dinheiro(e->empenhado), dinheiro(e->liquidado), dinheiro(e->pago),
                   quebras.join(QStringLiteral("; "))),
          e->registros.registros());
  }
  // naoProcessado is set on carried-over entries only, so anteriores minus naoProcessados is the
  // number of processed ones and cannot go below zero.
  r.observacao = QStringLiteral(
                     "%1 empenho(s) comparados; %2 de exercícios anteriores: %3 não processado(s), com "
                     "liquidação no LIQUIDAC (pago ≤ liquidado), %4 processado(s) (pago ≤ empenhado)")
                     .arg(porEmpenho.size())
                     .arg(anteriores)
                     .arg(naoProcessados)
                     .arg(anteriores - naoProcessados);
  return r;
}

// Looks for payments and liquidations whose commitment is unknown, the lines that
// conferirEstagiosPorEmpenho passes over without a word.
ResultadoRegra conferirEmpenhosReferidos(const Pasta& p) {
  ResultadoRegra r;
  r.nome = QStringLiteral("Empenhos de LIQUIDAC e PAGAMENT em EMPENHO");
  if (!exigir(p, r, {QStringLiteral("EMPENHO")})) return r;
  // One of the two files is enough to run the rule. The inner call to exigir is made for its side
  // effect: with both absent it sets the status and names them.
  if (!p(QStringLiteral("LIQUIDAC")) && !p(QStringLiteral("PAGAMENT"))) {
    exigir(p, r, {QStringLiteral("LIQUIDAC"), QStringLiteral("PAGAMENT")});
    return r;
  }
  // The numbers' bytes in the file, which the folder keeps while it is checked.
  QSet<QByteArrayView> empenhos;
  const Arquivo& emp = *p(QStringLiteral("EMPENHO"));
  for (int i = 0; i < emp.linhas(); ++i) empenhos.insert(emp.bytesDoCampo(i, QStringLiteral("EMPENHO")));
  const int exercicio = p.ano.toInt();
  int anteriores = 0;
  // The missing numbers are gathered anew for each file, so a number absent for both gives two
  // findings, each naming its own file's lines.
  for (const char* nome : {"LIQUIDAC", "PAGAMENT"}) {
    const Arquivo* a = p(QString::fromLatin1(nome));
    if (!a) continue;
    std::map<QString, Registros> faltam;
    for (int i = 0; i < a->linhas(); ++i) {
      const QByteArrayView n = a->bytesDoCampo(i, QStringLiteral("EMPENHO"));
      if (empenhos.contains(n)) continue;
      const int ano = anoDoEmpenho(n, exercicio);
      // A number that reads as an earlier year is accepted and counted. One whose year cannot be
      // read gives 0 and is treated as missing, as nothing shows that it was carried over.
      if (ano != 0 && ano < exercicio) {
        ++anteriores;  // carried over from an earlier year
        continue;
      }
      // Decoded only for a number that is really missing; the lookups above work on the raw bytes.
      faltam[deWindows1252(n)].anotar([&] { return a->onde(i); });
    }
    for (const auto& [n, registros] : faltam)
      achar(r,
            QStringLiteral("empenho %1 de %2 não está em %3 nem é de exercício anterior")
                .arg(n, a->nome, emp.nome),
            registros);
  }
  // anteriores counts lines, not commitments: three payments of one old commitment add three.
  r.observacao =
      QStringLiteral("%1 registro(s) de empenhos de exercícios anteriores ausentes de EMPENHO aceitos")
          .arg(anteriores);
  return r;
}

QString campoDe(const Arquivo& a, int i, const char* nome) { return a.campo(i, QString::fromLatin1(nome)); }

// The year a record of a source file belongs to: a commitment's own (one carried over
// from an earlier year keeps its year, and its codes are that year's), else the exercise.
int anoDoRegistro(const Pasta& p, const Arquivo& a, int i) {
  // A carried-over commitment of 2023 in a 2024 set has its codes looked up under 2023. BAL_DESP
  // lines have no commitment number and take the exercise, as does a commitment whose year cannot
  // be read.
  const int exercicio = p.ano.toInt();
  if (a.layout->arquivo != u"EMPENHO") return exercicio;
  const int ano = anoDoEmpenho(a.bytesDoCampo(i, QStringLiteral("EMPENHO")), exercicio);
  return ano != 0 ? ano : exercicio;
}

using ChaveDoRegistro = std::function<QString(const Arquivo&, int)>;

// Every key of the source files is a key of the register file. With `porAno`, a code
// counts only under the record's year (the register's ANO field): the commitments carried
// over from earlier years need their codes listed under those years.
ResultadoRegra conferirReferencia(const Pasta& p, const QString& nomeRegra, const QString& cadastro,
                                  const ChaveDoRegistro& chaveCadastro, const QStringList& origens,
                                  const ChaveDoRegistro& chaveOrigem, const QString& oQue,
                                  bool porAno = false) {
  // The shared body of the register rules: puts the register's keys in a set, then looks up the
  // key of each source line. The two key functions must build the same text for the same code,
  // separators and padding included.
  ResultadoRegra r;
  r.nome = nomeRegra;
  // Only the first source is required along with the register. Later ones, such as BAL_DESP, are
  // checked when present and skipped without a remark, so the indispensable file has to come first
  // in origens.
  if (!exigir(p, r, QStringList{origens.front(), cadastro})) return r;
  // (year, code); the year is 0 when it does not count.
  using Chave = std::pair<int, QString>;
  // Holding the year in the key lets one lookup serve both modes: with porAno false both sides put
  // 0 there and the code alone decides.
  QSet<Chave> conhecidos;
  const Arquivo& c = *p(cadastro);
  for (int i = 0; i < c.linhas(); ++i)
    conhecidos.insert({porAno ? campoDe(c, i, "ANO").toInt() : 0, chaveCadastro(c, i)});
  int conferidos = 0;
  const int exercicio = p.ano.toInt();
  // faltam starts empty for each source, so the finding can name the file the code came from.
  for (const QString& o : origens) {
    const Arquivo* a = p(o);
    if (!a) continue;
    std::map<Chave, Registros> faltam;
    for (int i = 0; i < a->linhas(); ++i) {
      Chave k{porAno ? anoDoRegistro(p, *a, i) : 0, chaveOrigem(*a, i)};
      ++conferidos;
      if (conhecidos.contains(k)) continue;
      // The year 0 is left out because it means that years do not count in this rule. The flag has
      // no effect on the result itself; conferirLidos reads it to put the import advice before the
      // observation.
      if (k.first != 0 && k.first < exercicio) r.faltamAnosAnteriores = true;
      // Moves the key away, so this has to be the last use of k in the loop.
      faltam[std::move(k)].anotar([&] { return a->onde(i); });
    }
    for (const auto& [k, registros] : faltam)
      achar(r,
            QStringLiteral("%1 %2 de %3 não está em %4 (%5 registro(s))")
                .arg(oQue, porAno ? QStringLiteral("%1 (ano %2)").arg(k.second).arg(k.first) : k.second,
                     a->nome, c.nome)
                .arg(registros.size()),
            registros);
  }
  // conferidos counts source lines while conhecidos.size() counts distinct keys, so a register
  // that repeats a code shows fewer codes than lines.
  r.observacao = QStringLiteral("%1 registro(s) conferidos contra %2 código(s) de %3")
                     .arg(conferidos)
                     .arg(conhecidos.size())
                     .arg(c.nome);
  return r;
}

// The parts of a rule made of several references, as one rule.
ResultadoRegra juntarPartes(ResultadoRegra r, const QList<std::pair<QString, ResultadoRegra>>& partes) {
  // The status is worked out again from the findings alone, so a part that could not be verified
  // would look approved. Callers must therefore pass through exigir, beforehand, every file their
  // parts require.
  QStringList observacoes;
  for (const auto& [oQue, parte] : partes) {
    r.achados += parte.achados;
    r.faltamAnosAnteriores |= parte.faltamAnosAnteriores;
    observacoes << oQue + QStringLiteral(": ") + parte.observacao;
  }
  r.situacao = r.achados.isEmpty() ? SituacaoRegra::Aprovada : SituacaoRegra::ComAchados;
  r.observacao = observacoes.join(QStringLiteral("; "));
  return r;
}

// Organs and units of EMPENHO and BAL_DESP in ORGAO and UNIORCAM, each under its year.
ResultadoRegra conferirOrgaosUnidades(const Pasta& p) {
  // Asks for all three files before building the parts, as juntarPartes needs. BAL_DESP is not
  // asked for: the references use it when it is there.
  ResultadoRegra r;
  r.nome = QStringLiteral("Órgãos e unidades em ORGAO e UNIORCAM, por ano");
  if (!exigir(p, r, {QStringLiteral("EMPENHO"), QStringLiteral("ORGAO"), QStringLiteral("UNIORCAM")}))
    return r;
  const QStringList origens = {QStringLiteral("EMPENHO"), QStringLiteral("BAL_DESP")};
  // One function serves as register key and as source key, because the field has the same name on
  // both sides.
  const auto orgao = [](const Arquivo& a, int i) { return campoDe(a, i, "ORGAO"); };
  // A unit code counts only within its organ, so the two are joined: unit 01 of organ 05 is looked
  // up as "05.01" and is not satisfied by unit 01 of organ 06.
  const auto unidade = [](const Arquivo& a, int i) {
    return campoDe(a, i, "ORGAO") + u'.' + campoDe(a, i, "UNIDADE");
  };
  return juntarPartes(
      r,
      {{QStringLiteral("órgãos"), conferirReferencia(p, r.nome, QStringLiteral("ORGAO"), orgao, origens,
                                                     orgao, QStringLiteral("órgão"), true)},
       {QStringLiteral("unidades"), conferirReferencia(p, r.nome, QStringLiteral("UNIORCAM"), unidade,
                                                       origens, unidade, QStringLiteral("unidade"), true)}});
}

// The function, sub-function, programme and project of EMPENHO and BAL_DESP in their
// registers, each under its year.
ResultadoRegra conferirClassificacao(const Pasta& p) {
  // Each register has the same name as its code field, so one name selects the file and also reads
  // the code from either side. A register whose field is named otherwise would need its own key
  // function.
  ResultadoRegra r;
  r.nome = QStringLiteral("Funções, subfunções, programas e projetos/atividades nos cadastros, por ano");
  const QStringList cadastros = {QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"),
                                 QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV")};
  if (!exigir(p, r, QStringList{QStringLiteral("EMPENHO")} + cadastros)) return r;
  // Matched to cadastros by index, so both lists have to keep the same order and length.
  const char* oQue[] = {"função", "subfunção", "programa", "projeto/atividade"};
  QList<std::pair<QString, ResultadoRegra>> partes;
  for (int i = 0; i < cadastros.size(); ++i) {
    const QString campo = cadastros[i];
    const auto chave = [campo](const Arquivo& a, int l) { return a.campo(l, campo); };
    partes.emplaceBack(
        QString::fromUtf8(oQue[i]),
        conferirReferencia(p, r.nome, campo, chave, {QStringLiteral("EMPENHO"), QStringLiteral("BAL_DESP")},
                           chave, QString::fromUtf8(oQue[i]), true));
  }
  return juntarPartes(r, partes);
}

// ---------------------------------------------------------------------------------
// Expenditure balance

// The allocation of a commitment or of a BAL_DESP line: organ, unit, function,
// sub-function, programme, project, element (6 digits) and resource source.
QString dotacao(const Arquivo& a, int i, const QString& elemento, const QString& fonte) {
  // The text is both the map key and what the finding shows. EMPENHO and BAL_DESP lines meet only
  // if each part is written alike in both; that is why the element and the source are passed in
  // already brought to a common form.
  QStringList partes;
  for (const char* c : {"ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
    partes << campoDe(a, i, c);
  return partes.join(u'.') + QStringLiteral(" elemento ") + elemento + QStringLiteral(" fonte ") + fonte;
}

// The element of EMPENHO's 15-digit expense code: the code is "0" + 14 digits, or the
// 14 digits and a "0" (an expense code never begins with 0).
QString elementoDaRubrica(const QString& rubrica) {
  // "031901100000000" starts with 0 and gives its characters 2 to 7, "319011"; "319011000000000"
  // gives its first six, the same element.
  return rubrica.startsWith(u'0') ? rubrica.mid(1, 6) : rubrica.left(6);
}

// valores holds committed, liquidated and paid, in that order. The loops and the name tables in
// conferirBalancoDespesa go by these indexes.
struct Medidas {
  Valor valores[3];
  Registros registros[2];  // BAL_DESP lines, then the stage files' lines
};

// Builds the same three totals for each allocation twice, from BAL_DESP and from the single
// records, and compares them. LIQUIDAC and PAGAMENT are read here by commitment number alone, so
// EMPENHO must come first to say which allocation each number belongs to.
ResultadoRegra conferirBalancoDespesa(const Pasta& p) {
  ResultadoRegra r;
  r.nome = QStringLiteral("BAL_DESP: empenhado, liquidado e pago contra EMPENHO, LIQUIDAC e PAGAMENT");
  if (!exigir(p, r,
              {QStringLiteral("BAL_DESP"), QStringLiteral("EMPENHO"), QStringLiteral("LIQUIDAC"),
               QStringLiteral("PAGAMENT")}))
    return r;
  std::map<QString, Medidas> doBalanco, dosEstagios;
  const Arquivo& bal = *p(QStringLiteral("BAL_DESP"));
  for (int i = 0; i < bal.linhas(); ++i) {
    // Creates a zero entry at first sight, and several balance lines of one allocation add up in
    // it.
    Medidas& m = doBalanco[dotacao(bal, i, campoDe(bal, i, "CATEC"), campoDe(bal, i, "FONTE_RECURSO"))];
    m.valores[0] += bal.valor(i, QStringLiteral("EMPENHADO"));
    m.valores[1] += bal.valor(i, QStringLiteral("LIQUIDADO"));
    m.valores[2] += bal.valor(i, QStringLiteral("PAGO"));
    m.registros[0].anotar([&] { return bal.onde(i); });
  }
  // Only the year's own commitments: the balance carries the budget's execution, the
  // earlier years' commitments are outside it.
  QHash<QString, QString> dotacaoDoEmpenho;
  const Arquivo& emp = *p(QStringLiteral("EMPENHO"));
  const int exercicio = p.ano.toInt();
  for (int i = 0; i < emp.linhas(); ++i) {
    const QByteArrayView numero = emp.bytesDoCampo(i, QStringLiteral("EMPENHO"));
    // Leaving the number out of dotacaoDoEmpenho also keeps out its liquidations and payments,
    // which are found through that table alone.
    if (anoDoEmpenho(numero, exercicio) != exercicio) continue;
    const QString n = deWindows1252(numero);
    const QString d =
        dotacao(emp, i, elementoDaRubrica(campoDe(emp, i, "RUBRICA")), campoDe(emp, i, "FONTE_RECURSO"));
    dotacaoDoEmpenho.insert(n, d);
    Medidas& m = dosEstagios[d];
    m.valores[0] += emp.valor(i, QStringLiteral("VALOR"));
    m.registros[1].anotar([&] { return emp.onde(i); });
  }
  // Index into Medidas::valores: 1 for LIQUIDAC and 2 for PAGAMENT. It moves with the loop, so the
  // order of the two names is part of the result.
  int estagio = 1;
  for (const char* nome : {"LIQUIDAC", "PAGAMENT"}) {
    const Arquivo& a = *p(QString::fromLatin1(nome));
    for (int i = 0; i < a.linhas(); ++i) {
      const auto it = dotacaoDoEmpenho.constFind(a.campo(i, QStringLiteral("EMPENHO")));
      // Here are passed over the lines of other years' commitments and of numbers EMPENHO does not
      // have; conferirEmpenhosReferidos reports the latter.
      if (it == dotacaoDoEmpenho.cend()) continue;
      Medidas& m = dosEstagios[it.value()];
      m.valores[estagio] += a.valor(i, QStringLiteral("VALOR"));
      m.registros[1].anotar([&] { return a.onde(i); });
    }
    ++estagio;
  }
  // The union of both sides: an allocation known to one of them alone is still compared, against
  // zeros.
  QSet<QString> chaves;
  for (const auto& [k, m] : doBalanco) chaves.insert(k);
  for (const auto& [k, m] : dosEstagios) chaves.insert(k);
  QStringList ordenadas(chaves.begin(), chaves.end());
  ordenadas.sort();
  const char* nomes[] = {"empenhado", "liquidado", "pago"};
  const char* origens[] = {"EMPENHO", "LIQUIDAC", "PAGAMENT"};
  for (const QString& k : ordenadas) {
    // Looks before reading, since operator[] would add empty entries to the maps.
    const Medidas b = doBalanco.count(k) ? doBalanco.at(k) : Medidas{};
    const Medidas e = dosEstagios.count(k) ? dosEstagios.at(k) : Medidas{};
    QStringList difs;
    for (int m = 0; m < 3; ++m)
      if (b.valores[m] != e.valores[m])
        difs << QStringLiteral("%1 %2 no BAL_DESP, %3 em %4")
                    .arg(QString::fromLatin1(nomes[m]), dinheiro(b.valores[m]), dinheiro(e.valores[m]),
                         QString::fromLatin1(origens[m]));
    if (difs.isEmpty()) continue;
    QString d = QStringLiteral("dotação %1: %2").arg(k, difs.join(QStringLiteral("; ")));
    // Tells an allocation missing from the balance from one whose amounts differ. An absent
    // allocation with all its totals at zero does not get this far, as it has no difference.
    if (b.registros[0].isEmpty()) d += QStringLiteral(" (dotação ausente do BAL_DESP)");
    achar(r, d, b.registros[0] + e.registros[1]);
  }
  r.observacao =
      QStringLiteral("%1 dotação(ões) comparadas, só empenhos de %2").arg(ordenadas.size()).arg(p.ano);
  return r;
}

// Σ of a set of amount fields over the lines of a file that pass `filtro`.
Valor somar(const Arquivo& a, const QStringList& campos, const std::function<bool(int)>& filtro = {}) {
  // An empty filter lets each line through. The fields are added together, so one call can give
  // the sum of several columns.
  Valor s;
  for (int i = 0; i < a.linhas(); ++i) {
    if (filtro && !filtro(i)) continue;
    for (const QString& c : campos) s += a.valor(i, c);
  }
  return s;
}

// Compares totals of the whole files, not single allocations, so a finding here has no records to
// name.
ResultadoRegra conferirDecretos(const Pasta& p) {
  ResultadoRegra r;
  r.nome = QStringLiteral("DECRETO contra as colunas de alteração do BAL_DESP");
  if (!exigir(p, r, {QStringLiteral("DECRETO"), QStringLiteral("BAL_DESP")})) return r;
  const Arquivo& dec = *p(QStringLiteral("DECRETO"));
  const Arquivo& bal = *p(QStringLiteral("BAL_DESP"));
  // Makes the line filter for one kind of budget change. It keeps the pointer it is given, so it
  // is meant for literals like those below.
  auto alteracao = [&dec](const char* tipo) {
    return [&dec, tipo](int i) { return campoDe(dec, i, "ALTERACAO_ORCAMENTARIA") == QLatin1String(tipo); };
  };
  // One row for each comparison: credits use kind "0", transfers "1", transpositions "2" and
  // reallocations "3", while reductions add up REDUCAO over all DECRETO lines whatever their kind.
  // On the BAL_DESP side the kind is told by the column, so no filter is needed.
  struct Par {
    const char* oQue;
    Valor decreto, balanco;
  } pares[] = {
      {"créditos adicionais (suplementares, especiais e extraordinários, líquidos dos cancelamentos)",
       somar(dec, {QStringLiteral("CREDITO")}, alteracao("0")),
       somar(bal, {QStringLiteral("SUPLEMENTACAO"), QStringLiteral("CREDITO_ESPECIAL"),
                   QStringLiteral("CREDITO_EXTRAORDINARIO")})},
      {"reduções", somar(dec, {QStringLiteral("REDUCAO")}), somar(bal, {QStringLiteral("REDUCAO")})},
      {"transferências", somar(dec, {QStringLiteral("VALOR_ALTERACAO")}, alteracao("1")),
       somar(bal, {QStringLiteral("TRANSFERENCIA")})},
      {"transposições", somar(dec, {QStringLiteral("VALOR_ALTERACAO")}, alteracao("2")),
       somar(bal, {QStringLiteral("TRANSPOSICAO")})},
      {"remanejamentos", somar(dec, {QStringLiteral("VALOR_ALTERACAO")}, alteracao("3")),
       somar(bal, {QStringLiteral("REMANEJAMENTO")})},
  };
  for (const Par& par : pares)
    if (par.decreto != par.balanco)
      achar(r, QStringLiteral("%1: %2 no DECRETO, %3 no BAL_DESP")
                   .arg(QString::fromUtf8(par.oQue), dinheiro(par.decreto), dinheiro(par.balanco)));
  r.observacao = QStringLiteral("totais de %1 registro(s) de DECRETO e %2 de BAL_DESP")
                     .arg(dec.linhas())
                     .arg(bal.linhas());
  return r;
}

// ---------------------------------------------------------------------------------
// Revenue

ResultadoRegra conferirReceitaMensal(const Pasta& p) {
  // Puts the accumulated revenue of BAL_REC beside the sum of the monthly columns of RECEITA. Both
  // files feed one map, so a code found in one file alone is compared with zero.
  ResultadoRegra r;
  r.nome = QStringLiteral("RECEITA: os doze meses contra o realizado do BAL_REC");
  if (!exigir(p, r, {QStringLiteral("RECEITA"), QStringLiteral("BAL_REC")})) return r;
  // By code and deduction type: RECEITA keeps one line per code and type.
  struct Soma {
    Valor balanco, meses;
    Registros registros;
  };
  std::map<QString, Soma> porCodigo;
  const Arquivo& bal = *p(QStringLiteral("BAL_REC"));
  for (int i = 0; i < bal.linhas(); ++i) {
    Soma& s =
        porCodigo[campoDe(bal, i, "CODRE") + QStringLiteral(" dedução ") + campoDe(bal, i, "CODRE_REF")];
    s.balanco += bal.valor(i, QStringLiteral("REALIZADA"));
    s.registros.anotar([&] { return bal.onde(i); });
  }
  const Arquivo& rec = *p(QStringLiteral("RECEITA"));
  QStringList meses;
  // The monthly columns are taken from the layout by their prefix, so this code does not list
  // them. The final underscore matters: a plain REALIZADA total would otherwise be added to the
  // months.
  for (const CampoLayout& c : rec.layout->campos)
    if (c.nome.startsWith(QStringLiteral("REALIZADA_"))) meses << c.nome;
  for (int i = 0; i < rec.linhas(); ++i) {
    Soma& s =
        porCodigo[campoDe(rec, i, "CODRE") + QStringLiteral(" dedução ") + campoDe(rec, i, "CODRE_REF")];
    for (const QString& m : meses) s.meses += rec.valor(i, m);
    s.registros.anotar([&] { return rec.onde(i); });
  }
  for (const auto& [k, s] : porCodigo)
    if (s.balanco != s.meses)
      achar(r,
            QStringLiteral("receita %1: realizada %2 no BAL_REC, %3 na soma dos meses de RECEITA")
                .arg(k, dinheiro(s.balanco), dinheiro(s.meses)),
            s.registros);
  // Counts the distinct pairs of code and deduction type found in either file.
  r.observacao = QStringLiteral("%1 código(s) comparados").arg(porCodigo.size());
  return r;
}

// ---------------------------------------------------------------------------------
// Ledger

// The significant digits of an account code by level (the zero tail dropped).
constexpr int kDigitosDoNivel[] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15};

// Stops before the last character, so "0000" becomes "0" and not an empty text; "00111" becomes
// "111". An empty account stays empty.
QString contaSemZerosAEsquerda(const QString& conta) {
  int i = 0;
  while (i < conta.size() - 1 && conta.at(i) == u'0') ++i;
  return conta.mid(i);
}

// One signed number for each balance lets the rules add and compare without treating debit and
// credit balances apart.
struct Saldos {
  Valor abertura, debito, credito, fechamento;  // balances as debit minus credit
};

// A line with a credit balance of 150 and no debit balance comes out as -150. The movement columns
// are kept apart and unsigned by this step.
Saldos saldosDaLinha(const Arquivo& a, int i) {
  return {
      a.valor(i, QStringLiteral("SALDO_ANTERIOR_DEBITO")) -
          a.valor(i, QStringLiteral("SALDO_ANTERIOR_CREDITO")),
      a.valor(i, QStringLiteral("DEBITO")), a.valor(i, QStringLiteral("CREDITO")),
      a.valor(i, QStringLiteral("SALDO_ATUAL_DEBITO")) - a.valor(i, QStringLiteral("SALDO_ATUAL_CREDITO"))};
}

QString descreverSaldos(const Saldos& s) {
  return QStringLiteral(
             "saldo anterior %1, débitos %2, créditos %3, saldo atual %4 (saldos como débito menos crédito)")
      .arg(dinheiro(s.abertura), dinheiro(s.debito), dinheiro(s.credito), dinheiro(s.fechamento));
}

// TIPO "A" marks a line that receives entries of its own and "S" one that sums others; the rules
// must not add up both kinds, or amounts would count twice.
bool ehAnalitica(const Arquivo& a, int i) { return campoDe(a, i, "TIPO") == u"A"; }

// Judges each line alone, analytic and synthetic alike, so a finding names exactly one record.
ResultadoRegra conferirLinhasDoBalancete(const Pasta& p, const QString& nome) {
  ResultadoRegra r;
  r.nome = nome + QStringLiteral(": cada linha fecha (saldo anterior + débitos − créditos = saldo atual)");
  if (!exigir(p, r, {nome})) return r;
  const Arquivo& a = *p(nome);
  for (int i = 0; i < a.linhas(); ++i) {
    const Saldos s = saldosDaLinha(a, i);
    // With balances as debit minus credit one formula serves both natures: an opening of -100,
    // debits of 30 and credits of 50 must close at -120.
    if (s.abertura + s.debito - s.credito != s.fechamento)
      achar(r,
            QStringLiteral("conta %1 unidade %2: %3; esperado saldo atual %4")
                .arg(campoDe(a, i, "CONTA"), campoDe(a, i, "UNIORCAM"), descreverSaldos(s),
                     dinheiro(s.abertura + s.debito - s.credito)),
            {a.onde(i)});
  }
  r.observacao = QStringLiteral("%1 linha(s)").arg(a.linhas());
  return r;
}

// Recomputes each synthetic line from the analytic lines whose account begins with its significant
// digits. Synthetic lines in between are not used, so an error at one level does not spread to the
// findings of the levels above.
ResultadoRegra conferirSinteticasDoBalancete(const Pasta& p, const QString& nome) {
  ResultadoRegra r;
  r.nome = nome + QStringLiteral(": cada conta sintética é a soma das analíticas que estão abaixo dela");
  if (!exigir(p, r, {nome})) return r;
  const Arquivo& a = *p(nome);
  struct Analitica {
    QString conta;
    Saldos saldos;
    int indice;
  };
  // Collected once beforehand, as each synthetic line runs through the whole list; reading the
  // fields again every time would multiply the cost.
  std::vector<Analitica> analiticas;
  for (int i = 0; i < a.linhas(); ++i)
    if (ehAnalitica(a, i))
      analiticas.push_back({contaSemZerosAEsquerda(campoDe(a, i, "CONTA")), saldosDaLinha(a, i), i});
  int sinteticas = 0;
  for (int i = 0; i < a.linhas(); ++i) {
    if (campoDe(a, i, "TIPO") != u"S") continue;
    ++sinteticas;
    const QString conta = contaSemZerosAEsquerda(campoDe(a, i, "CONTA"));
    const int nivel = campoDe(a, i, "NIVEL").toInt();
    // Level 3 keeps 3 digits and level 7 keeps 9, so "111000000" at level 3 looks for accounts
    // starting with "111". A level outside 1 to 10 has no entry in the table, and the whole
    // account is used as prefix.
    const int digitos = nivel >= 1 && nivel <= 10 ? kDigitosDoNivel[nivel] : int(conta.size());
    const QString prefixo = conta.left(digitos);
    Saldos soma;
    // The synthetic line goes in first, so it is named even when more than a dozen analytic lines
    // follow.
    Registros registros{a.onde(i)};
    for (const Analitica& an : analiticas) {
      // Both accounts lost their leading zeros beforehand, so the prefixes start at the same
      // digit. The match goes by account alone, whatever the unit.
      if (!an.conta.startsWith(prefixo)) continue;
      soma.abertura += an.saldos.abertura;
      soma.debito += an.saldos.debito;
      soma.credito += an.saldos.credito;
      soma.fechamento += an.saldos.fechamento;
      registros.anotar([&] { return a.onde(an.indice); });
    }
    const Saldos s = saldosDaLinha(a, i);
    // All four figures must agree; equal closing balances could hide debits and credits that are
    // wrong by the same amount.
    if (s.abertura != soma.abertura || s.debito != soma.debito || s.credito != soma.credito ||
        s.fechamento != soma.fechamento)
      achar(r,
            QStringLiteral("conta sintética %1 (nível %2): %3; soma das analíticas: %4")
                .arg(campoDe(a, i, "CONTA"))
                .arg(nivel)
                .arg(descreverSaldos(s), descreverSaldos(soma)),
            registros);
  }
  r.observacao = QStringLiteral("%1 conta(s) sintética(s), %2 linha(s) analítica(s)")
                     .arg(sinteticas)
                     .arg(analiticas.size());
  return r;
}

// Uses the level 1 lines alone, because they already contain what lies below them; adding other
// levels would count the same movement again.
ResultadoRegra conferirNivelUmDoBalancete(const Pasta& p, const QString& nome) {
  ResultadoRegra r;
  r.nome = nome + QStringLiteral(": débitos iguais aos créditos no nível 1");
  if (!exigir(p, r, {nome})) return r;
  const Arquivo& a = *p(nome);
  auto nivelUm = [&a](int i) { return campoDe(a, i, "TIPO") == u"S" && campoDe(a, i, "NIVEL").toInt() == 1; };
  const Valor debitos = somar(a, {QStringLiteral("DEBITO")}, nivelUm);
  const Valor creditos = somar(a, {QStringLiteral("CREDITO")}, nivelUm);
  Registros registros;
  for (int i = 0; i < a.linhas(); ++i)
    if (nivelUm(i)) registros.anotar([&] { return a.onde(i); });
  // Without this test a file with no level 1 line would give 0 = 0 and pass.
  if (registros.isEmpty())
    achar(r, QStringLiteral("nenhuma conta sintética de nível 1"));
  else if (debitos != creditos)
    achar(r,
          QStringLiteral("débitos %1, créditos %2 nas contas de nível 1 (diferença %3)")
              .arg(dinheiro(debitos), dinheiro(creditos), dinheiro(debitos - creditos)),
          registros);
  r.observacao = QStringLiteral("débitos %1, créditos %2").arg(dinheiro(debitos), dinheiro(creditos));
  return r;
}

struct Movimento {
  Valor debito, credito;
  Registros registros;
};

// The movement of the analytic lines of a trial balance per account and unit, where
// there was any.
std::map<QString, Movimento> movimentoDoBalancete(const Arquivo& a) {
  // The key text, account plus " unidade " plus unit, has to stay the same as the one built in
  // conferirDiario and conferirExtraOrcamentarias, which look up this map.
  std::map<QString, Movimento> m;
  for (int i = 0; i < a.linhas(); ++i) {
    if (!ehAnalitica(a, i)) continue;
    const Valor d = a.valor(i, QStringLiteral("DEBITO")), c = a.valor(i, QStringLiteral("CREDITO"));
    // Accounts without movement are left out, so callers have to read an absent key as zero debits
    // and zero credits.
    if (d.ehZero() && c.ehZero()) continue;
    Movimento& v = m[campoDe(a, i, "CONTA") + QStringLiteral(" unidade ") + campoDe(a, i, "UNIORCAM")];
    v.debito += d;
    v.credito += c;
    v.registros.anotar([&] { return a.onde(i); });
  }
  return m;
}

// Adds up the journal by account and unit and compares it with the ledger's movement, after
// checking that the journal's own debits and credits agree.
ResultadoRegra conferirDiario(const Pasta& p) {
  ResultadoRegra r;
  // The closing trial balance is preferred when the folder has it; otherwise BAL_VER is used. The
  // choice also goes into the rule's name and messages, so the reader can tell which one was
  // compared.
  const QString razao =
      p(QStringLiteral("BVER_ENC")) ? QStringLiteral("BVER_ENC") : QStringLiteral("BAL_VER");
  r.nome = QStringLiteral("TCE_4111 contra o movimento do ") + razao;
  if (!exigir(p, r, {QStringLiteral("TCE_4111"), razao})) return r;
  const Arquivo& dia = *p(QStringLiteral("TCE_4111"));
  std::map<QString, Movimento> doDiario;
  Valor debitos, creditos;
  for (int i = 0; i < dia.linhas(); ++i) {
    Movimento& m =
        doDiario[campoDe(dia, i, "CONTA") + QStringLiteral(" unidade ") + campoDe(dia, i, "UNIORCAM")];
    const Valor v = dia.valor(i, QStringLiteral("VALOR"));
    const QString lado = campoDe(dia, i, "LADO");
    if (lado == u"D") {
      m.debito += v;
      debitos += v;
    } else if (lado == u"C") {
      m.credito += v;
      creditos += v;
    } else {
      // Such an entry enters neither side, so its amount may also show up below as a difference of
      // its account.
      achar(r, QStringLiteral("lançamento sem lado \"D\" ou \"C\": \"%1\"").arg(lado), {dia.onde(i)});
    }
    m.registros.anotar([&] { return dia.onde(i); });
  }
  // The totals are compared apart from the accounts, since journal and ledger could share the same
  // imbalance and agree account by account.
  if (debitos != creditos)
    achar(r, QStringLiteral("o diário não fecha: débitos %1, créditos %2")
                 .arg(dinheiro(debitos), dinheiro(creditos)));
  const std::map<QString, Movimento> doRazao = movimentoDoBalancete(*p(razao));
  // Keys from both sides, so an account with movement in one of them alone is found too.
  QSet<QString> chaves;
  for (const auto& [k, m] : doDiario) chaves.insert(k);
  for (const auto& [k, m] : doRazao) chaves.insert(k);
  QStringList ordenadas(chaves.begin(), chaves.end());
  ordenadas.sort();
  for (const QString& k : ordenadas) {
    const Movimento d = doDiario.count(k) ? doDiario.at(k) : Movimento{};
    const Movimento b = doRazao.count(k) ? doRazao.at(k) : Movimento{};
    if (d.debito == b.debito && d.credito == b.credito) continue;
    achar(
        r,
        QStringLiteral("conta %1: débitos %2 e créditos %3 no TCE_4111; débitos %4 e créditos %5 no %6")
            .arg(k, dinheiro(d.debito), dinheiro(d.credito), dinheiro(b.debito), dinheiro(b.credito), razao),
        b.registros + d.registros);
  }
  r.observacao = QStringLiteral("%1 conta(s) e unidade(s); débitos %2, créditos %3")
                     .arg(ordenadas.size())
                     .arg(dinheiro(debitos), dinheiro(creditos));
  return r;
}

// Each RD_EXTRA line is compared by itself with the whole movement of its account and unit; lines
// are not added together first.
ResultadoRegra conferirExtraOrcamentarias(const Pasta& p) {
  ResultadoRegra r;
  r.nome = QStringLiteral("RD_EXTRA contra o movimento do BAL_VER");
  if (!exigir(p, r, {QStringLiteral("RD_EXTRA"), QStringLiteral("BAL_VER")})) return r;
  const Arquivo& ext = *p(QStringLiteral("RD_EXTRA"));
  const std::map<QString, Movimento> doRazao = movimentoDoBalancete(*p(QStringLiteral("BAL_VER")));
  for (int i = 0; i < ext.linhas(); ++i) {
    const QString k = campoDe(ext, i, "CONTA") + QStringLiteral(" unidade ") + campoDe(ext, i, "UNIORCAM");
    const QString ident = campoDe(ext, i, "IDENTIFICADOR");
    const Movimento b = doRazao.count(k) ? doRazao.at(k) : Movimento{};
    const Valor v = ext.valor(i, QStringLiteral("SALDO_FINAL"));
    // Without a known identifier there is no side to compare with, so the line gets this finding
    // and nothing more.
    if (ident != u"D" && ident != u"R") {
      achar(r, QStringLiteral("conta %1: identificador \"%2\" não é \"D\" nem \"R\"").arg(k, ident),
            {ext.onde(i)});
      continue;
    }
    // "D" is held against the account's debits and "R" against its credits. An account without
    // movement in BAL_VER gives zero, so any other SALDO_FINAL is a finding.
    const Valor esperado = ident == u"D" ? b.debito : b.credito;
    if (v != esperado)
      achar(r,
            QStringLiteral("conta %1: %2 %3 no RD_EXTRA, %4 no BAL_VER")
                .arg(k, ident == u"D" ? QStringLiteral("débitos") : QStringLiteral("créditos"), dinheiro(v),
                     dinheiro(esperado)),
            Registros{ext.onde(i)} + b.registros);
  }
  r.observacao = QStringLiteral("%1 registro(s)").arg(ext.linhas());
  return r;
}

// Checks the previous year: the two-month columns of BVMOVANT, added up, must give the debits and
// credits of BVER_ANT for the same account and unit.
ResultadoRegra conferirMovimentoAnterior(const Pasta& p) {
  ResultadoRegra r;
  r.nome = QStringLiteral("BVMOVANT contra o movimento do BVER_ANT");
  if (!exigir(p, r, {QStringLiteral("BVMOVANT"), QStringLiteral("BVER_ANT")})) return r;
  std::map<QString, Movimento> bimestres, balancete;
  const Arquivo& mov = *p(QStringLiteral("BVMOVANT"));
  for (int i = 0; i < mov.linhas(); ++i) {
    Movimento& m =
        bimestres[campoDe(mov, i, "CONTA") + QStringLiteral(" unidade ") + campoDe(mov, i, "UNIORCAM")];
    // The columns are recognised by prefix, so their number comes from the layout and not from
    // this code.
    for (const CampoLayout& c : mov.layout->campos) {
      if (c.nome.startsWith(QStringLiteral("DEBITO_BIM_"))) m.debito += mov.valor(i, c.nome);
      if (c.nome.startsWith(QStringLiteral("CREDITO_BIM_"))) m.credito += mov.valor(i, c.nome);
    }
    m.registros.anotar([&] { return mov.onde(i); });
  }
  const Arquivo& ant = *p(QStringLiteral("BVER_ANT"));
  for (int i = 0; i < ant.linhas(); ++i) {
    Movimento& m =
        balancete[campoDe(ant, i, "CONTA") + QStringLiteral(" unidade ") + campoDe(ant, i, "UNIORCAM")];
    m.debito += ant.valor(i, QStringLiteral("DEBITO"));
    m.credito += ant.valor(i, QStringLiteral("CREDITO"));
    m.registros.anotar([&] { return ant.onde(i); });
  }
  QSet<QString> chaves;
  for (const auto& [k, m] : bimestres) chaves.insert(k);
  // Accounts of BVER_ANT without movement are not expected in BVMOVANT and would only raise the
  // count of compared accounts. Those of BVMOVANT go in unconditionally.
  for (const auto& [k, m] : balancete)
    if (!m.debito.ehZero() || !m.credito.ehZero()) chaves.insert(k);
  QStringList ordenadas(chaves.begin(), chaves.end());
  ordenadas.sort();
  for (const QString& k : ordenadas) {
    const Movimento a = bimestres.count(k) ? bimestres.at(k) : Movimento{};
    const Movimento b = balancete.count(k) ? balancete.at(k) : Movimento{};
    if (a.debito == b.debito && a.credito == b.credito) continue;
    achar(r,
          QStringLiteral("conta %1: débitos %2 e créditos %3 na soma dos bimestres do BVMOVANT; "
                         "débitos %4 e créditos %5 no BVER_ANT")
              .arg(k, dinheiro(a.debito), dinheiro(a.credito), dinheiro(b.debito), dinheiro(b.credito)),
          a.registros + b.registros);
  }
  r.observacao = QStringLiteral("%1 conta(s) e unidade(s) comparadas").arg(ordenadas.size());
  return r;
}

// The fields the rule asked for that some records lack, as findings of the rule.
ResultadoRegra comCamposFaltando(const Pasta& p, ResultadoRegra r) {
  // Takes the result by value, already computed, so the notes are complete when they are read. It
  // goes through all the files, since a rule may have asked for fields in several of them.
  for (const auto& [nome, a] : p.arquivos) {
    for (const auto& [campo, registros] : a.camposFaltando) {
      // Null when the layout itself has no such field; the positions are then shown as 0 a 0.
      const CampoLayout* c = a.layout->campo(campo);
      achar(r,
            QStringLiteral(
                "%1 registro(s) de %2 curtos demais para o campo %3 (posições %4 a %5): a regra não os "
                "pôde conferir")
                .arg(registros.size())
                .arg(a.nome, campo)
                .arg(c ? c->inicio : 0)
                .arg(c ? c->fim() : 0),
            registros);
    }
    // Empties the notes so that the next rule does not inherit them; without this, one short
    // record would be reported again under each later rule.
    a.camposFaltando.clear();
  }
  return r;
}

// The files a month's set must hold to be sent, from the period its headers end with:
// December adds the closing trial balance. The five files an entity of type 2 (the
// council) does not send are asked for all together as soon as one of them is there;
// a set with none of them is taken as the council's.
ResultadoRegra conferirObrigatorios(const Pasta& p) {
  // The names are layout names, the keys of Pasta, so the ".TXT" is added only in the messages.
  ResultadoRegra r;
  r.nome = QStringLiteral("Arquivos obrigatórios do período");
  QStringList exigidos = {QStringLiteral("EMPENHO"),  QStringLiteral("LIQUIDAC"),  QStringLiteral("PAGAMENT"),
                          QStringLiteral("BAL_DESP"), QStringLiteral("BAL_VER"),   QStringLiteral("RD_EXTRA"),
                          QStringLiteral("DECRETO"),  QStringLiteral("ORGAO"),     QStringLiteral("UNIORCAM"),
                          QStringLiteral("FUNCAO"),   QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA"),
                          QStringLiteral("PROJATIV"), QStringLiteral("RUBRICA"),   QStringLiteral("RECURSO"),
                          QStringLiteral("CREDOR"),   QStringLiteral("CTA_DISP"),  QStringLiteral("BRUB_ANT"),
                          QStringLiteral("BVER_ANT"), QStringLiteral("BVMOVANT"),  QStringLiteral("TCE_4111"),
                          QStringLiteral("CADASTRO"), QStringLiteral("LEIAME")};
  // Characters 3 and 4 of DDMMYYYY: "31122024" gives "12". An empty period gives no month, and
  // BVER_ENC is then not asked for.
  const bool dezembro = p.fimDoPeriodo.mid(2, 2) == u"12";
  if (dezembro) exigidos << QStringLiteral("BVER_ENC");
  const QStringList doExecutivo = {QStringLiteral("BAL_REC"), QStringLiteral("RECEITA"),
                                   QStringLiteral("CTA_OPER"), QStringLiteral("BREC_ANT"),
                                   QStringLiteral("REC_ANT")};
  // One of the five files is enough: a folder with BAL_REC alone has the other four reported as
  // absent.
  const bool executivo =
      std::any_of(doExecutivo.begin(), doExecutivo.end(), [&p](const QString& n) { return p(n) != nullptr; });
  if (executivo) exigidos += doExecutivo;
  QStringList ausentes;
  for (const QString& n : exigidos) {
    if (p(n)) continue;
    // A name that was found but could not be read gets its own finding with the reason, and is not
    // listed as absent.
    const auto motivo = p.naoLidos.find(n);
    if (motivo != p.naoLidos.end())
      achar(r, QStringLiteral("%1.TXT não foi lido: %2").arg(n, motivo->second));
    else
      ausentes << n + QStringLiteral(".TXT");
  }
  if (!ausentes.isEmpty())
    achar(r, QStringLiteral("%1 arquivo(s) ausente(s): %2")
                 .arg(ausentes.size())
                 .arg(ausentes.join(QStringLiteral(", "))));
  // A period of any other length cannot be cut into day, month and year, so the text says that the
  // headers do not tell it.
  const QString periodo =
      p.fimDoPeriodo.size() == 8
          ? QStringLiteral("o período que termina em %1/%2/%3")
                .arg(p.fimDoPeriodo.left(2), p.fimDoPeriodo.mid(2, 2), p.fimDoPeriodo.mid(4, 4))
          : QStringLiteral("um período que os cabeçalhos não dizem");
  r.observacao =
      QStringLiteral("%1 arquivo(s) exigido(s) para %2%3")
          .arg(exigidos.size())
          .arg(periodo, executivo ? QString()
                                  : QStringLiteral("; sem BAL_REC, RECEITA, CTA_OPER, BREC_ANT e REC_ANT, "
                                                   "tomado como conjunto de entidade do tipo 2 (Câmara)"));
  return r;
}

// The value most headers carry at positions [inicio, inicio + largura).
QString valorDaMaioria(const Pasta& p, int inicio, int largura) {
  // inicio counts from 0 here, unlike in conferirCabecalhos. On a tie the value that sorts first
  // stays, the same choice as made there, so the period used by the rules matches the one the
  // headers are measured against. Without files the result is a null text.
  QMap<QString, int> votos;
  for (const auto& [nome, a] : p.arquivos) ++votos[a.leitura.cabecalho.mid(inicio, largura)];
  QString valor;
  for (auto it = votos.cbegin(); it != votos.cend(); ++it)
    if (valor.isNull() || it.value() > votos.value(valor)) valor = it.key();
  return valor;
}

// The exercise year most headers carry (positions 19 to 22, the year of "0101YYYY").
QString anoDoExercicio(const Pasta& p) { return valorDaMaioria(p, 18, 4); }

}  // namespace

// A rule that was not verified does not count as a finding, so false does not mean that every rule
// was checked; for that, situacao has to be looked at.
bool RelatorioConferencia::temAchados() const {
  return std::any_of(regras.begin(), regras.end(),
                     [](const ResultadoRegra& r) { return r.situacao == SituacaoRegra::ComAchados; });
}

// Follows the flag set in conferirReferencia, which juntarPartes carries up from the parts of a
// combined rule.
bool RelatorioConferencia::faltamCodigosDeAnosAnteriores() const {
  return std::any_of(regras.begin(), regras.end(),
                     [](const ResultadoRegra& r) { return r.faltamAnosAnteriores; });
}

// limite caps the findings printed under each rule, while the count beside the rule's name stays
// complete. With 50 findings and a limit of 20, 20 are printed and the closing line says 30 more.
QString RelatorioConferencia::texto(int limite) const {
  QStringList l;
  l << QStringLiteral("Conferência da pasta ") + QDir::toNativeSeparators(pasta);
  // Without a valid folder no rule has run, so a summary of zeros would mislead; the reason takes
  // its place.
  if (!pastaValida) {
    l << motivo;
    return l.join(u'\n');
  }
  l << QStringLiteral("Arquivos lidos (%1): %2")
           .arg(arquivosLidos.size())
           .arg(arquivosLidos.join(QStringLiteral(", ")));
  if (!arquivosIgnorados.isEmpty())
    l << QStringLiteral("Arquivos sem leiaute conhecido, não conferidos: ") +
             arquivosIgnorados.join(QStringLiteral(", "));
  // Counted while the lines are written, so the summary at the end adds up to the number of rules
  // listed.
  int aprovadas = 0, comAchados = 0, naoVerificadas = 0;
  for (const ResultadoRegra& r : regras) {
    QString cabeca;
    switch (r.situacao) {
      case SituacaoRegra::Aprovada:
        ++aprovadas;
        cabeca = QStringLiteral("[APROVADA] ");
        break;
      case SituacaoRegra::ComAchados:
        ++comAchados;
        cabeca = QStringLiteral("[COM ACHADOS] ");
        break;
      case SituacaoRegra::NaoVerificada:
        ++naoVerificadas;
        cabeca = QStringLiteral("[NÃO VERIFICADO] ");
        break;
    }
    QString linha = cabeca + r.nome;
    if (r.situacao == SituacaoRegra::ComAchados)
      linha += QStringLiteral(": %1 achado(s)").arg(r.achados.size());
    if (!r.observacao.isEmpty()) linha += QStringLiteral(" — ") + r.observacao;
    l << linha;
    for (qsizetype i = 0; i < r.achados.size() && i < limite; ++i) {
      l << QStringLiteral("  - ") + r.achados[i].descricao;
      if (!r.achados[i].registros.isEmpty())
        l << QStringLiteral("    ") + r.achados[i].registros.join(QStringLiteral("; "));
    }
    if (r.achados.size() > limite)
      l << QStringLiteral("  (e mais %1 achado(s) desta regra)").arg(r.achados.size() - limite);
  }
  l << QStringLiteral("Resumo: %1 regra(s) aprovada(s), %2 com achados, %3 não verificada(s).")
           .arg(aprovadas)
           .arg(comAchados)
           .arg(naoVerificadas);
  return l.join(u'\n');
}

namespace {

// The rules over the files read, in the report.
void conferirLidos(RelatorioConferencia& rel, Pasta& p, const RevisaoLayouts& layouts) {
  // A folder whose names are known but unreadable still goes on: conferirObrigatorios then gives
  // the reasons. The early return leaves pastaValida untouched, which makes texto() print just the
  // reason.
  if (p.arquivos.empty() && p.naoLidos.empty()) {
    rel.motivo = QStringLiteral("Nenhum arquivo do PAD (.TXT de leiaute conhecido) na pasta.");
    return;
  }
  rel.pastaValida = true;
  // Has to come before any rule: they turn p.ano into a number to tell this year's commitments
  // from earlier ones.
  p.ano = anoDoExercicio(p);
  // Offset 22 with 8 characters is positions 23 to 30 of the header, the end of the period.
  p.fimDoPeriodo = valorDaMaioria(p, 22, 8);
  // The files in the order of the layout table, which is the order of the run.
  for (const LayoutArquivo& l : layouts.arquivos)
    if (const Arquivo* a = p(l.arquivo)) {
      rel.arquivosLidos << a->nome;
      rel.resumo << resumirArquivo(a->nome, l, a->leitura.dados);
      // Runs outside the try block below, as it checks widths and digits without adding up
      // amounts.
      rel.regras << conferirEstrutura(*a);
    }
  // Sums past the money type's range come only from a file made to break them: said as a
  // finding of its own, the rules after it left unchecked.
  try {
    // This rule and the next read headers and file names, not record fields, so they leave no
    // notes and do not need the wrapper used for the others.
    rel.regras << conferirCabecalhos(p);
    rel.regras << conferirObrigatorios(p);
    // Takes the finished result of one rule, so the notes in the files are that rule's own. Calls
    // must stay one by one: computing two results before passing the first would put the notes of
    // both under it.
    auto regra = [&rel, &p](ResultadoRegra r) {
      // First, so that a narrow column still shows it.
      if (r.faltamAnosAnteriores)
        r.observacao =
            QStringLiteral(
                "faltam códigos de empenhos de exercícios anteriores: importe os arquivos auxiliares "
                "transmitidos em dezembro do ano anterior (tela do PAD: F7, \"Arquivos Auxiliares\"; "
                "linha de comando: auxiliares) e gere de novo os cadastros; ") +
            r.observacao;
      // Appends in call order, which is the order the report prints.
      rel.regras << comCamposFaltando(p, std::move(r));
    };
    regra(conferirEstagiosPorEmpenho(p));
    regra(conferirEmpenhosReferidos(p));
    // No year here: a creditor's code is looked up alone, even for commitments carried over from
    // earlier years.
    regra(conferirReferencia(
        p, QStringLiteral("Credores de EMPENHO em CREDOR"), QStringLiteral("CREDOR"),
        [](const Arquivo& a, int i) { return campoDe(a, i, "CREDOR"); }, {QStringLiteral("EMPENHO")},
        [](const Arquivo& a, int i) { return campoDe(a, i, "CREDOR"); }, QStringLiteral("credor")));
    regra(conferirOrgaosUnidades(p));
    regra(conferirClassificacao(p));
    regra(conferirReferencia(
        p, QStringLiteral("Rubricas de EMPENHO em RUBRICA, por ano"), QStringLiteral("RUBRICA"),
        [](const Arquivo& a, int i) { return campoDe(a, i, "RUBRICA"); }, {QStringLiteral("EMPENHO")},
        [](const Arquivo& a, int i) { return campoDe(a, i, "RUBRICA"); }, QStringLiteral("rubrica"), true));
    regra(conferirBalancoDespesa(p));
    regra(conferirReceitaMensal(p));
    // BVER_ENC is asked for in December only; in other months its three rules normally end as not
    // verified, through exigir, which is not a finding.
    for (const QString& balancete : {QStringLiteral("BAL_VER"), QStringLiteral("BVER_ENC")}) {
      regra(conferirLinhasDoBalancete(p, balancete));
      regra(conferirSinteticasDoBalancete(p, balancete));
      regra(conferirNivelUmDoBalancete(p, balancete));
    }
    regra(conferirDiario(p));
    regra(conferirExtraOrcamentarias(p));
    regra(conferirDecretos(p));
    regra(conferirMovimentoAnterior(p));
  } catch (const ErroEstouro&) {
    // The rule that overflowed had not been appended yet, so its partial result is lost, while the
    // results of the rules before it stay in the report.
    ResultadoRegra r;
    r.nome = QStringLiteral("Somas dos valores");
    achar(r, QStringLiteral("uma soma de valores passa do intervalo dos valores monetários; as regras "
                            "seguintes não foram conferidas"));
    rel.regras << r;
  }
  // A file another program cut or rewrote while it was read: what the rules saw of it is
  // neither the old file nor the new one.
  for (const auto& [nome, a] : p.arquivos) {
    if (!a.leitura.alteradoDuranteALeitura()) continue;
    // Finds the file's own rule by its title, so this text has to stay equal to the one
    // conferirEstrutura builds; otherwise the change would go unreported.
    for (ResultadoRegra& r : rel.regras)
      if (r.nome == QStringLiteral("Estrutura de ") + a.nome) {
        achar(r, QStringLiteral("arquivo alterado durante a leitura: confira a pasta de novo quando nenhum "
                                "programa estiver gravando nela"));
        // The observation gives the record count of a file without findings, which no longer fits
        // this one.
        r.observacao.clear();
      }
  }
}

}  // namespace

// Reads a folder from disk. All the files are loaded into the Pasta before the first rule, since
// the rules compare them with one another and keep views into their data.
RelatorioConferencia conferirPasta(const QString& caminho, const RevisaoLayouts& layouts) {
  RelatorioConferencia rel;
  rel.pasta = caminho;
  const QDir dir(caminho);
  // An empty path is refused by itself because QDir takes it as the current directory, which does
  // exist.
  if (caminho.isEmpty() || !dir.exists()) {
    rel.motivo = QStringLiteral("A pasta não existe.");
    return rel;
  }
  Pasta p;
  // Folders, FIFOs and devices too: a name of the set that is not a file is said, not
  // passed over as if the file were simply absent.
  const QFileInfoList itens =
      dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& f : itens) {
    // The extension is compared without regard to case, and the base name is put in upper case for
    // the layout lookup, so "empenho.txt" and "EMPENHO.TXT" are both recognised.
    if (f.suffix().compare(QStringLiteral("TXT"), Qt::CaseInsensitive) != 0) continue;
    const LayoutArquivo* l = layouts.layout(f.completeBaseName().toUpper());
    // The first name in the listing wins. Where the file system tells case apart, a second
    // spelling of the same name is listed as ignored, also when the first one could not be read.
    if (!l || p(l->arquivo) || p.naoLidos.count(l->arquivo)) {
      rel.arquivosIgnorados << f.fileName();
      continue;
    }
    Arquivo a;
    a.nome = f.fileName();
    a.layout = l;
    a.leitura = LeituraArquivoPAD::ler(f.filePath());
    // Kept out of p.arquivos, so the rules see the file as absent, while its reason is saved for
    // conferirObrigatorios.
    if (!a.leitura.existe) {
      p.naoLidos.emplace(l->arquivo, a.leitura.problemas.join(QStringLiteral("; ")));
      continue;
    }
    // Moved into the map before any rule runs, so no view or pointer into it exists yet.
    p.arquivos.emplace(l->arquivo, std::move(a));
  }
  conferirLidos(rel, p, layouts);
  return rel;
}

// The same check for files already in memory. rotulo only fills the place of the folder's path in
// the report, and no directory is looked at.
RelatorioConferencia conferirArquivos(const QString& rotulo,
                                      const QList<std::pair<QString, QByteArray>>& arquivos,
                                      const RevisaoLayouts& layouts) {
  RelatorioConferencia rel;
  rel.pasta = rotulo;
  Pasta p;
  for (const auto& [nome, bytes] : arquivos) {
    // The layout is chosen by the base name alone; unlike in conferirPasta the extension is not
    // tested.
    const LayoutArquivo* l = layouts.layout(QFileInfo(nome).completeBaseName().toUpper());
    // A second entry for the same layout is listed as ignored. naoLidos is not consulted, because
    // nothing is put in it here.
    if (!l || p(l->arquivo)) {
      rel.arquivosIgnorados << nome;
      continue;
    }
    Arquivo a;
    a.nome = nome;
    a.layout = l;
    a.leitura = LeituraArquivoPAD::deBytes(bytes);
    p.arquivos.emplace(l->arquivo, std::move(a));
  }
  // Shares the whole run with conferirPasta, so a rule added in conferirLidos applies to both ways
  // in.
  conferirLidos(rel, p, layouts);
  return rel;
}

}  // namespace mavik::conferencia
