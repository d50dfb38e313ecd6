/*
 * Turns one transmitted PAD file into checked lines, and those lines into checked fields.
 * lerArquivo finds the file and passes its bytes to lerConteudo, which tests encoding, line ends,
 * header, trailer and line widths in that order and hands out data lines once they all hold.
 * Readers then cut fields by position with exigir and its variants, which throw ErroLinha, while
 * the file checks return a message. ProgressoLinhas and ImportacaoUnica serve the import around
 * this: the first reports and notices a Cancel, the second holds a program-wide flag.
 */
#include "pad/LeituraArquivoAnterior.h"

#include "app/Cancelamento.h"
#include "app/Interacao.h"
#include "app/erros/FalhaConexao.h"
#include "app/texto/AberturaArquivo.h"
#include "app/texto/Windows1252.h"
#include "pad/ImportacaoAuxiliar.h"
#include "pad/conferencia/LayoutsPAD.h"
#include "pad/conferencia/LeituraArquivoPAD.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <climits>
#include <limits>

namespace mavik::leitura {
namespace {

QString textoPasta(const QString& pasta) {
  QString p = QDir::toNativeSeparators(pasta);
  if (!p.endsWith(QDir::separator())) p += QDir::separator();
  return p;
}

}  // namespace

// Drops the mask and pads on the left: "1.234/0001-05" gives "00001234000105". More than 14 digits
// are not cut, so such a CNPJ matches no header.
QString cnpjDoDono(const QString& cnpj) {
  QString d;
  for (const QChar c : cnpj)
    if (c.isDigit()) d += c;
  return d.rightJustified(14, QLatin1Char('0'));
}

QString lerArquivo(const QString& pasta, const QStringList& nomes, const DonoImportacao& dono,
                   ArquivoLido& lido, int largura) {
  QString nome;
  // The order of `nomes` is a preference: the first one present wins. The list must not be empty,
  // because the message below names its first entry.
  for (const QString& n : nomes) {
    nome = acharArquivo(pasta, n);
    if (!nome.isEmpty()) break;
  }
  if (nome.isEmpty())
    return QStringLiteral("Arquivo ") + textoPasta(pasta) + nomes.first() +
           QStringLiteral(" não encontrado no diretório especificado");
  // Stored before the file is opened, so the caller can still name the file found when opening it
  // fails.
  lido.nome = nome;
  // A regular file only: a link to a FIFO or a device would block or never end.
  const AberturaArquivo f = abrirArquivoRegular(QDir(pasta).filePath(nome));
  if (!f.arquivo) return f.erro;
  const QByteArray bytes = f.arquivo->readAll();
  return lerConteudo(nome, bytes, dono, lido, largura);
}

QString lerConteudo(const QString& nomeArquivo, const QByteArray& bytes, const DonoImportacao& dono,
                    ArquivoLido& lido, int largura) {
  // The result is emptied first, so a refused file leaves no lines from an earlier read in `lido`;
  // header and data are filled in only after the last check.
  lido.nome = nomeArquivo;
  lido.cabecalho.clear();
  lido.dados.clear();
  lido.primeira = {};
  const QString nome = imprimivel(nomeArquivo);
  if (bytes.isEmpty()) return QStringLiteral("O arquivo %1 está vazio.").arg(nome);

  // The bytes as the Conferência judges them: a PAD file is Windows-1252 text, one byte
  // a character, with no control character but its line ends.
  const auto conferido = conferencia::LeituraArquivoPAD::deBytes(bytes);
  if (conferido.bytesRuins > 0)
    return QStringLiteral(
               "O arquivo %1 não é um arquivo de texto do PAD: tem %2 byte(s) de controle ou sem uso no "
               "Windows-1252 (%3).")
        .arg(nome)
        .arg(conferido.bytesRuins)
        .arg(conferido.primeirosBytesRuins.join(QStringLiteral("; ")));
  // Fields are cut by position, one byte a character. An "ã" takes two bytes in UTF-8 and would
  // push every later field of its line one place to the right.
  if (conferido.caracteresUtf8 > 0)
    return QStringLiteral(
               "O arquivo %1 parece gravado em UTF-8 (%2 caractere(s) de mais de um byte); os arquivos do "
               "PAD são gravados em Windows-1252, um byte por caractere. Importe o arquivo como foi "
               "transmitido ao Tribunal.")
        .arg(nome)
        .arg(conferido.caracteresUtf8);

  // Lines end in CR LF (LF alone is taken too); a CR alone would hide the lines.
  for (qsizetype i = bytes.indexOf('\r'); i >= 0; i = bytes.indexOf('\r', i + 1)) {
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    return QStringLiteral(
               "O arquivo %1 tem um CR sem LF na linha %2: as linhas dos arquivos do PAD terminam em CR LF.")
        .arg(nome)
        .arg(bytes.first(i).count('\n') + 1);
  }

  // A file ending in a line end yields an empty last piece, which is dropped below with other
  // blank lines at the end. A blank line in the middle stays and counts as a data line.
  QStringList linhas = deWindows1252(bytes).split(QLatin1Char('\n'));
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  if (linhas.isEmpty()) return QStringLiteral("O arquivo %1 está vazio.").arg(nome);

  const QString& cabecalho = linhas.first();
  // The CNPJ is characters 1 to 14 of the header and the year characters 19 to 22 (offset 18
  // counts from zero). With exercicio 2025 the year must read 2024.
  const QString cnpjArquivo = imprimivel(cabecalho.left(14));
  const QString anoArquivo = imprimivel(cabecalho.mid(18, 4));
  const QString cnpjEsperado = cnpjDoDono(dono.cnpj);
  const QString anoEsperado = QString::number(dono.exercicio - 1);
  // Both header mismatches go into one message, so a file of the wrong owner and the wrong year is
  // reported once with both causes.
  QStringList erros;
  if (cnpjArquivo != cnpjEsperado)
    erros << QStringLiteral("Verifique o arquivo : ") + nome +
                 QStringLiteral("\n\npois o mesmo não pertence ao CNPJ selecionado\n\nCNPJ do arquivo : ") +
                 cnpjArquivo + QStringLiteral("\nCNPJ da empresa selecionada : ") + cnpjEsperado;
  if (anoArquivo != anoEsperado)
    erros << QStringLiteral("Verifique o arquivo : ") + nome +
                 QStringLiteral("\n\npois o mesmo não pertence ao ano correspondente\n\nAno do arquivo : ") +
                 anoArquivo + QStringLiteral("\nAno correto : ") + anoEsperado;
  if (!erros.isEmpty()) return erros.join(QStringLiteral("\n\n"));

  // The trailer: "FINALIZADOR" and the record count in 10 digits (blanks after it, as
  // some programs pad it, are taken). A file cut short has none, or a count that is not
  // its own.
  static const QRegularExpression finalizador(QStringLiteral("^FINALIZADOR(\\d{10}) *$"));
  const auto casamento = finalizador.match(linhas.last());
  // Requiring two lines, header and trailer, also keeps the data count below from going negative.
  if (linhas.size() < 2 || !casamento.hasMatch())
    return QStringLiteral(
               "O arquivo %1 não termina com o finalizador (FINALIZADOR e a quantidade de registros em 10 "
               "dígitos): a última linha (linha %2) é \"%3\". O arquivo está incompleto ou não é um arquivo "
               "do PAD.")
        .arg(nome)
        .arg(linhas.size())
        .arg(imprimivel(QStringView(linhas.last()).left(40)));
  // Five lines are a header, three data lines and a trailer, which must then read
  // FINALIZADOR0000000003.
  const qsizetype dados = linhas.size() - 2;
  if (casamento.captured(1).toLongLong() != dados)
    return QStringLiteral(
               "O arquivo %1 tem %2 linha(s) de dados, mas o finalizador informa %3 registro(s): o arquivo "
               "está incompleto ou foi alterado.")
        .arg(nome)
        .arg(dados)
        .arg(casamento.captured(1).toLongLong());

  // Line i of the list is line i + 1 of the file (the header is line 1).
  for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
    // A stray trailer in the middle was counted as a data line above, so the totals can agree and
    // still hide it.
    if (linhas[i].startsWith(QLatin1String("FINALIZADOR")))
      return QStringLiteral("Arquivo %1, linha %2: finalizador antes do fim do arquivo.")
          .arg(nome)
          .arg(i + 1);
    // Only lines that are too wide are refused here. A short line passes and is caught by exigir
    // when a field beyond its end is asked for.
    if (largura > 0 && linhas[i].size() > largura)
      return QStringLiteral("Arquivo %1, linha %2: a linha tem %3 caracteres; o leiaute do arquivo tem %4.")
          .arg(nome)
          .arg(i + 1)
          .arg(linhas[i].size())
          .arg(largura);
  }
  // Every check has passed. The texts are moved out of the list from index 1 up to the line before
  // the trailer, so the header and the trailer are still whole when they are copied.
  lido.cabecalho = cabecalho;
  lido.dados.reserve(size_t(dados));
  for (qsizetype i = 1; i + 1 < linhas.size(); ++i) lido.dados.push_back({int(i) + 1, std::move(linhas[i])});
  lido.primeira = lido.dados.empty() ? LinhaArquivo{2, linhas.last()} : lido.dados.front();
  return {};
}

// The name is reduced to the layout's key: "bal_rec.txt" becomes "BAL_REC". A layout may list
// several widths and the largest is returned; an unknown name gives 0, which turns off the width
// check in lerConteudo.
int larguraDoLeiaute(const QString& nomeArquivo) {
  QString token = nomeArquivo.toUpper();
  if (token.endsWith(QLatin1String(".TXT"))) token.chop(4);
  // Next year's movement file carries its year: BVMOVANT_2024.
  if (token.startsWith(QLatin1String("BVMOVANT"))) token = QStringLiteral("BVMOVANT");
  const conferencia::LayoutArquivo* layout = conferencia::layoutsVigentes().layout(token);
  if (!layout || layout->larguras.empty()) return 0;
  return *std::max_element(layout->larguras.begin(), layout->larguras.end());
}

QString imprimivel(QStringView texto) {
  QString t;
  t.reserve(texto.size());
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    // Covers the codes below 0x20, DEL and the range 0x80 to 0x9F. An escape character becomes the
    // four visible characters \x1b.
    if (u < 0x20 || (u >= 0x7F && u < 0xA0))
      t += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
    else
      t += c;
  }
  return t;
}

ProgressoLinhas::ProgressoLinhas(const QString& texto, qsizetype total) : texto_(texto), total_(total) {
  // The wait window carries the Cancel of a screen that has none of its own.
  interacao().aguarde(texto_);
  interacao().status(texto_);
  // The bar takes an int, so a larger total is held at INT_MAX here and in avancar.
  interacao().progresso(Barra::Parte, 0, int(std::min<qsizetype>(total_, INT_MAX)));
}

// Call it once per line. With 3000 lines it reports at 1024, 2048 (68%) and 3000, and returns at
// once for the others.
void ProgressoLinhas::avancar() {
  // Often enough for a Cancel to be felt at once, seldom enough to cost nothing.
  if (++feitas_ % 1024 != 0 && feitas_ != total_) return;
  const int maximo = int(std::min<qsizetype>(total_, INT_MAX));
  interacao().progresso(Barra::Parte, int(std::min<qsizetype>(feitas_, maximo)), maximo);
  // The test on the total avoids a division by zero when the line count was given as 0.
  if (total_ > 0) interacao().status(QStringLiteral("%1 (%2%)").arg(texto_).arg(100 * feitas_ / total_));
  // Pending events run before the flag is read, so a Cancel pressed since the last report is seen
  // now. The exception then leaves the caller's loop in the middle of the file.
  interacao().processarEventos();
  if (interacao().cancelado()) throw CanceladoPeloUsuario();
}

namespace {
std::atomic<bool> importacaoEmAndamento{false};
}  // namespace

// exchange sets the flag and returns its old value in one step, so of two attempts only the one
// that found it false obtains the import.
ImportacaoUnica::ImportacaoUnica() : obtida_(!importacaoEmAndamento.exchange(true)) {}

ImportacaoUnica::~ImportacaoUnica() {
  // A refused object must touch neither the wait window nor the flag: both belong to the import
  // still running.
  if (!obtida_) return;
  interacao().aguarde({});  // the wait window of the import's files closes with it
  importacaoEmAndamento = false;
}

QString ImportacaoUnica::mensagem() {
  return QStringLiteral("Já há uma importação em andamento neste programa; aguarde o seu fim.");
}

// Goes by fragments of the database's English message text, in any letter case; an error worded
// otherwise is not taken as a conflict.
bool conflitoConcorrente(const QString& textoErro) {
  for (const char* f : {"deadlock", "update conflicts with concurrent update", "lock conflict",
                        "violation of PRIMARY or UNIQUE KEY constraint"})
    if (textoErro.contains(QLatin1String(f), Qt::CaseInsensitive)) return true;
  return false;
}

// `oQue` is joined straight after "Outra importação ", so it must read on from there. The owner
// and the database cause are added only when there is text for them.
QString mensagemImportacaoConcorrente(const QString& oQue, const DonoImportacao& dono,
                                      const QString& textoErro) {
  QString texto = QStringLiteral("Outra importação ") + oQue;
  if (!dono.descricao.isEmpty()) texto += QStringLiteral(" para ") + dono.descricao;
  texto += QStringLiteral(
      " estava em andamento ao mesmo tempo e alterou os mesmos registros: esta operação foi desfeita e "
      "não alterou nada. Confira os registros gravados pela outra e, se preciso, importe de novo.");
  const QString causa = causaErroBancoPorTexto(textoErro);
  if (!causa.isEmpty()) texto += QLatin1Char('\n') + causa;
  return texto;
}

void linhaInvalida(const QString& arquivo, int numero, const QString& motivo) {
  throw ErroLinha(
      QStringLiteral("Arquivo %1, linha %2: %3").arg(imprimivel(arquivo)).arg(numero).arg(motivo));
}

// A field at 15 with 13 characters ends at 27, so the line needs at least 27 characters; the cut
// itself starts at offset 14.
QString exigir(const QString& arquivo, const LinhaArquivo& l, int inicio, int tamanho) {
  const int fim = inicio + tamanho - 1;
  if (l.texto.size() < fim)
    linhaInvalida(
        arquivo, l.numero,
        QStringLiteral("a linha tem %1 caracteres e deveria ter ao menos %2.").arg(l.texto.size()).arg(fim));
  return l.texto.mid(inicio - 1, tamanho);
}

Valor exigirValor(const QString& arquivo, const LinhaArquivo& l, int inicio, int tamanho) {
  const QString campo = exigir(arquivo, l, inicio, tamanho);
  const auto v = valorDoCampo(campo);
  // linhaInvalida never returns, so the value below is read only when there is one.
  if (!v)
    linhaInvalida(arquivo, l.numero,
                  QStringLiteral("valor inválido \"%1\" nas posições %2 a %3.")
                      .arg(imprimivel(campo))
                      .arg(inicio)
                      .arg(inicio + tamanho - 1));
  return *v;
}

int exigirInteiro(const QString& arquivo, const LinhaArquivo& l, int inicio, int tamanho, int minimo,
                  int maximo) {
  const QString campo = exigir(arquivo, l, inicio, tamanho);
  bool ok = false;
  const int n = campo.toInt(&ok);
  // toInt alone would accept " 12"; comparing the trimmed size refuses a field padded with blanks.
  if (!ok || n < minimo || n > maximo || campo.trimmed().size() != campo.size())
    linhaInvalida(arquivo, l.numero,
                  QStringLiteral("número inválido \"%1\" nas posições %2 a %3.")
                      .arg(imprimivel(campo))
                      .arg(inicio)
                      .arg(inicio + tamanho - 1));
  return n;
}

}  // namespace mavik::leitura

namespace mavik {

// The format helpers of the transmitted files (declared with the importer).

std::optional<Valor> valorDoCampo(QStringView campo) {
  bool negativo = false;
  if (!campo.isEmpty() && (campo.front() == QLatin1Char('-') || campo.front() == QLatin1Char('+'))) {
    negativo = campo.front() == QLatin1Char('-');
    campo = campo.mid(1);
  }
  // A sign with no digits is refused. The limit of 17 digits keeps the sum in the loop far below
  // the 64-bit limit, so it cannot overflow.
  if (campo.isEmpty() || campo.size() > 17) return std::nullopt;
  std::int64_t centavos = 0;
  for (const QChar c : campo) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    centavos = centavos * 10 + (c.unicode() - u'0');
  }
  // Seventeen digits of cents may pass the money type's range (four decimals in 64 bits).
  if (centavos > std::numeric_limits<std::int64_t>::max() / (Valor::kEscala / 100)) return std::nullopt;
  // Cents are scaled to the four decimals of Valor: 15075 cents become 1507500 raw units, which is
  // 150,75. The sign is applied last, to the finished amount.
  const Valor v = Valor::deBruto(centavos * (Valor::kEscala / 100));
  return negativo ? -v : v;
}

// Integer division pairs the months: 1 and 2 give 1, 11 and 12 give 6.
int bimestreDoMes(int mes) { return (mes + 1) / 2; }

QString acharArquivo(const QString& pasta, const QString& nome) {
  const QStringList entradas = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
  // An exact match goes first, because a case-sensitive folder can hold two names that differ only
  // in case. Otherwise the first match in listing order is taken.
  if (entradas.contains(nome)) return nome;
  for (const QString& e : entradas)
    if (e.compare(nome, Qt::CaseInsensitive) == 0) return e;
  return {};
}

}  // namespace mavik
