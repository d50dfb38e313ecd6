#include "pad/LeituraArquivoAnterior.h"

#include "app/texto/AberturaArquivo.h"
#include "app/texto/Windows1252.h"
#include "pad/ImportacaoAuxiliar.h"

#include <QDir>
#include <QFile>
#include <limits>

namespace mavik::leitura {
namespace {

QString textoPasta(const QString& pasta) {
  QString p = QDir::toNativeSeparators(pasta);
  if (!p.endsWith(QDir::separator())) p += QDir::separator();
  return p;
}

}  // namespace

QString cnpjDoDono(const QString& cnpj) {
  QString d;
  for (const QChar c : cnpj)
    if (c.isDigit()) d += c;
  return d.rightJustified(14, QLatin1Char('0'));
}

QString lerArquivo(const QString& pasta, const QStringList& nomes, const DonoImportacao& dono,
                   ArquivoLido& lido) {
  QString nome;
  for (const QString& n : nomes) {
    nome = acharArquivo(pasta, n);
    if (!nome.isEmpty()) break;
  }
  if (nome.isEmpty())
    return QStringLiteral("Arquivo ") + textoPasta(pasta) + nomes.first() +
           QStringLiteral(" não encontrado no diretório especificado");
  lido.nome = nome;
  // A regular file only: a link to a FIFO or a device would block or never end.
  const AberturaArquivo f = abrirArquivoRegular(QDir(pasta).filePath(nome));
  if (!f.arquivo) return f.erro;
  QStringList linhas = deWindows1252(f.arquivo->readAll()).split(QLatin1Char('\n'));
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  if (linhas.isEmpty()) return QStringLiteral("O arquivo %1 está vazio.").arg(nome);

  const QString& cabecalho = linhas.first();
  const QString cnpjArquivo = cabecalho.left(14);
  const QString anoArquivo = cabecalho.mid(18, 4);
  const QString cnpjEsperado = cnpjDoDono(dono.cnpj);
  const QString anoEsperado = QString::number(dono.exercicio - 1);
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

  for (int i = 1; i < linhas.size(); ++i) {
    if (i == 1) lido.primeira = {i + 1, linhas[i]};
    if (linhas[i].contains(QLatin1String("FINALIZADOR"))) continue;
    lido.dados.push_back({i + 1, linhas[i]});
  }
  return {};
}

void linhaInvalida(const QString& arquivo, int numero, const QString& motivo) {
  throw ErroLinha(QStringLiteral("Arquivo %1, linha %2: %3").arg(arquivo).arg(numero).arg(motivo));
}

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
  if (!v)
    linhaInvalida(arquivo, l.numero,
                  QStringLiteral("valor inválido \"%1\" nas posições %2 a %3.")
                      .arg(campo)
                      .arg(inicio)
                      .arg(inicio + tamanho - 1));
  return *v;
}

int exigirInteiro(const QString& arquivo, const LinhaArquivo& l, int inicio, int tamanho, int minimo,
                  int maximo) {
  const QString campo = exigir(arquivo, l, inicio, tamanho);
  bool ok = false;
  const int n = campo.toInt(&ok);
  if (!ok || n < minimo || n > maximo || campo.trimmed().size() != campo.size())
    linhaInvalida(arquivo, l.numero,
                  QStringLiteral("número inválido \"%1\" nas posições %2 a %3.")
                      .arg(campo)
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
  if (campo.isEmpty() || campo.size() > 17) return std::nullopt;
  std::int64_t centavos = 0;
  for (const QChar c : campo) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    centavos = centavos * 10 + (c.unicode() - u'0');
  }
  // Seventeen digits of cents may pass the money type's range (four decimals in 64 bits).
  if (centavos > std::numeric_limits<std::int64_t>::max() / (Valor::kEscala / 100)) return std::nullopt;
  const Valor v = Valor::deBruto(centavos * (Valor::kEscala / 100));
  return negativo ? -v : v;
}

int bimestreDoMes(int mes) { return (mes + 1) / 2; }

QString acharArquivo(const QString& pasta, const QString& nome) {
  const QStringList entradas = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
  if (entradas.contains(nome)) return nome;
  for (const QString& e : entradas)
    if (e.compare(nome, Qt::CaseInsensitive) == 0) return e;
  return {};
}

}  // namespace mavik
