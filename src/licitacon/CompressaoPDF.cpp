#include "licitacon/CompressaoPDF.h"

#include "app/Cancelamento.h"
#include "app/erros/Erros.h"
#include "app/texto/ArquivoTexto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_LINUX
#include <linux/close_range.h>
#include <unistd.h>
#endif

namespace mavik {
namespace {

// The LicitaCon settings: every image down-sampled to 80 dpi, duplicates detected.
constexpr quint32 kResolucaoLicitacon = 80;

// The error's own text first; then the file and the last lines the interpreter wrote.
ErroMavik erroConversao(const QString& texto, const QString& entrada, const QString& mensagens) {
  QString detalhe = texto + QStringLiteral("\nArquivo: ") + QDir::toNativeSeparators(entrada);
  const QStringList linhas = mensagens.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (!linhas.isEmpty())
    detalhe += QLatin1Char('\n') + linhas.mid(qMax(0, linhas.size() - 10)).join(QLatin1Char('\n'));
  return ErroMavik(detalhe);
}

// One run of the interpreter, waited for in short steps so that a Cancel stops it at once.
struct Interpretador {
  bool terminou = false;     // within the time limit
  bool saidaNormal = false;  // not killed nor crashed
  int codigo = -1;
  QString mensagens;
};

bool programaEncontrado(const QString& programa) {
  if (programa.contains(QLatin1Char('/')) || programa.contains(QLatin1Char('\\')))
    return QFileInfo(programa).isExecutable();
  return !QStandardPaths::findExecutable(programa).isEmpty();
}

Interpretador executarInterpretador(const QString& programa, const QStringList& argumentos,
                                    const QString& arquivo, int limiteSegundos,
                                    const std::function<bool()>& cancelado) {
  if (!programaEncontrado(programa))
    throw erroConversao(
        QStringLiteral("O Ghostscript (programa \"") + programa +
            QStringLiteral("\") não foi encontrado neste computador: instale o Ghostscript ou "
                           "desligue a compressão de PDF nos parâmetros (COMPRIMIR_ARQ_PDF)."),
        arquivo, {});
  QProcess gs;
  gs.setProcessChannelMode(QProcess::MergedChannels);
  gs.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
  // The interpreter must not inherit the database engine's files (the database, its lock
  // and monitoring tables): an interpreter that hangs or outlives the run would keep them
  // open, and with them the database, which no other program could then open. Closed on
  // exec, the standard channels excepted.
  gs.setChildProcessModifier([] { ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC); });
#endif
  gs.start(programa, argumentos, QIODevice::ReadOnly);
  if (!gs.waitForStarted(30000))
    throw erroConversao(
        QStringLiteral("Erro instanciar. Código: ") + QString::number(static_cast<int>(gs.error())), arquivo,
        programa + QStringLiteral(": ") + gs.errorString());
  Interpretador r;
  QElapsedTimer relogio;
  relogio.start();
  const auto parar = [&gs] {
    gs.kill();
    gs.waitForFinished(5000);
  };
  r.terminou = true;
  while (gs.state() != QProcess::NotRunning && !gs.waitForFinished(100)) {
    if (cancelado && cancelado()) {
      parar();
      throw CanceladoPeloUsuario();
    }
    if (relogio.elapsed() >= qint64(limiteSegundos) * 1000) {
      parar();
      r.terminou = false;
      break;
    }
  }
  // Ctrl+C on a terminal reaches the interpreter too, which then dies of it: that is the
  // stop the person asked for, not a failed conversion.
  if (cancelado && cancelado()) throw CanceladoPeloUsuario();
  r.mensagens = QString::fromLocal8Bit(gs.readAll());
  if (!r.terminou) r.mensagens += QStringLiteral("\nTempo limite de %1 s excedido.").arg(limiteSegundos);
  r.saidaNormal = gs.exitStatus() == QProcess::NormalExit;
  r.codigo = gs.exitCode();
  return r;
}

std::filesystem::path caminhoNativo(const QString& nome) {
  return std::filesystem::path(QDir::toNativeSeparators(nome).toStdU16String());
}

}  // namespace

QString programaGhostscript() {
  const QString outro = QProcessEnvironment::systemEnvironment().value(QStringLiteral("MAVIK_GS"));
  if (!outro.trimmed().isEmpty()) return outro.trimmed();
#ifdef Q_OS_WIN
  return QStringLiteral("gswin64c");
#else
  return QStringLiteral("gs");
#endif
}

QStringList TCompressaoPDF::argumentos() const {
  // Ghostscript reads "%d" in an output name as a page number: a literal "%" is doubled.
  QString saida = QDir::toNativeSeparators(fOutput);
  saida.replace(QLatin1Char('%'), QStringLiteral("%%"));
  return {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
          QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-dCompressFonts=true"),
          QStringLiteral("-dPDFSETTINGS=/ebook"),
          QStringLiteral("-dDetectDuplicateImages=") + fDetectDuplicateImages,
          QStringLiteral("-dDownsampleColorImages=true"), QStringLiteral("-dDownsampleGrayImages=true"),
          QStringLiteral("-dDownsampleMonoImages=true"),
          QStringLiteral("-dColorImageResolution=") + QString::number(fResolutionColor),
          QStringLiteral("-dGrayImageResolution=") + QString::number(fResolutionGray),
          QStringLiteral("-dMonoImageResolution=") + QString::number(fResolutionMono),
          // Without it a damaged PDF "converts" with exit status 0 into a document
          // without pages, which would then replace the attachment.
          QStringLiteral("-dPDFSTOPONERROR"), QStringLiteral("-sOutputFile=") + saida, QStringLiteral("-f"),
          QDir::toNativeSeparators(fInput)};
}

bool mensagensComErro(const QString& mensagens) {
  // The interpreter's own forms: "ERROR: ioerror ...", "**** Error: ...", "Unrecoverable
  // error, exit code 1". A word "error" inside a warning's text does not count.
  static const QRegularExpression erro(
      QStringLiteral(R"((^|\W)ERROR\b|\*\*\*\* Error|Unrecoverable error|^Error:)"),
      QRegularExpression::MultilineOption);
  return erro.match(mensagens).hasMatch();
}

bool TCompressaoPDF::Executar() {
  mensagens.clear();
  const Interpretador r = executarInterpretador(programa, argumentos(), fInput, limiteSegundos, cancelado);
  mensagens = r.mensagens;
  if (!r.terminou || !r.saidaNormal)
    throw erroConversao(QStringLiteral("Erro converter. Código:-1"), fInput, mensagens);
  if (r.codigo != 0 || mensagens.contains(QStringLiteral("No pages will be processed")))
    throw erroConversao(QStringLiteral("Erro converter. Código:") + QString::number(r.codigo), fInput,
                        mensagens);
  // A full disk gives "ERROR: ioerror ... on closing pdfwrite device" with status 0 and a
  // cut file.
  if (mensagensComErro(mensagens))
    throw erroConversao(QStringLiteral("Erro converter. Código:0"), fInput, mensagens);
  return true;
}

bool pdfCompleto(const QString& caminho, int limiteSegundos, const std::function<bool()>& cancelado) {
  {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-")) return false;
    // The end mark, possibly followed by a line end or a few spaces.
    f.seek(qMax<qint64>(0, f.size() - 64));
    if (!f.readAll().trimmed().endsWith("%%EOF")) return false;
  }
  // Read back: every page interpreted to no output, stopping at the first error.
  const QString nome = QDir::toNativeSeparators(caminho);
  const Interpretador r =
      executarInterpretador(programaGhostscript(),
                            {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                             QStringLiteral("-dNOPAUSE"), QStringLiteral("-dNODISPLAY"),
                             QStringLiteral("-dPDFSTOPONERROR"), QStringLiteral("-f"), nome},
                            caminho, limiteSegundos, cancelado);
  return r.terminou && r.saidaNormal && r.codigo == 0 && !mensagensComErro(r.mensagens);
}

bool comprimirArquivoPDF(const QString& entrada, int limiteSegundos, const std::function<bool()>& cancelado) {
  const QFileInfo info(entrada);
  // A name that ends in ".tmp", so that no pass over the folder ever takes it as input.
  QTemporaryFile temporario(
      info.absoluteDir().filePath(QLatin1String(kPrefixoTemporarioPDF) + QStringLiteral("XXXXXX.tmp")));
  temporario.setAutoRemove(false);
  if (!temporario.open())
    throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo temporário da compressão em ") +
                      QDir::toNativeSeparators(info.absolutePath()) + QStringLiteral(": ") +
                      temporario.errorString());
  const QString saida = temporario.fileName();
  temporario.close();
  const auto remover = qScopeGuard([&saida] { QFile::remove(saida); });

  TCompressaoPDF c;
  c.fInput = info.absoluteFilePath();
  c.fOutput = saida;
  c.fResolutionColor = c.fResolutionGray = c.fResolutionMono = kResolucaoLicitacon;
  c.fDetectDuplicateImages = QStringLiteral("true");
  c.limiteSegundos = limiteSegundos;
  c.cancelado = cancelado;
  c.Executar();

  const qint64 tamanhoEntrada = QFileInfo(entrada).size();
  const QFileInfo resultado(saida);
  if (resultado.size() >= tamanhoEntrada) return false;
  // Whatever the exit status said, only a whole PDF that reads back replaces the input.
  if (!pdfCompleto(saida, limiteSegundos, cancelado))
    throw erroConversao(QStringLiteral("Erro converter. Código:0\nO arquivo gerado pelo Ghostscript está "
                                       "incompleto ou não abre; o original foi mantido."),
                        entrada, c.mensagens);

  // The temporary file was created private to the user; the attachment keeps the access
  // the original had, as the uncompressed ones beside it do.
  QFile::setPermissions(saida, QFileInfo(entrada).permissions());
  // rename() replaces the target atomically: the attachment is either the old file or
  // the new one, never missing.
  std::error_code erro;
  std::filesystem::rename(caminhoNativo(saida), caminhoNativo(entrada), erro);
  if (erro)
    throw ErroArquivo(QStringLiteral("Não foi possível substituir o arquivo ") +
                      QDir::toNativeSeparators(entrada) + QStringLiteral(" pela versão comprimida: ") +
                      QString::fromLocal8Bit(erro.message()));
  return true;
}

void removerTemporariosPDF(const QString& pasta) {
  const QDir dir(pasta);
  for (const QString& nome : dir.entryList({QLatin1String(kPrefixoTemporarioPDF) + QStringLiteral("*.tmp")},
                                           QDir::Files | QDir::Hidden))
    QFile::remove(dir.filePath(nome));
}

int comprimirArquivosPDF(const QString& pasta, const std::function<void(const QString&)>& aviso,
                         const std::function<bool()>& cancelado) {
  removerTemporariosPDF(pasta);
  const QStringList nomes =
      QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  int substituidos = 0;
  for (const QString& nome : nomes) {
    if (!nome.toUpper().endsWith(QStringLiteral(".PDF"))) continue;
    if (cancelado && cancelado()) throw CanceladoPeloUsuario();
    if (aviso) aviso(QStringLiteral("Comprimindo arquivo: ") + nome);
    if (comprimirArquivoPDF(QDir(pasta).filePath(nome), 300, cancelado)) ++substituidos;
  }
  return substituidos;
}

}  // namespace mavik
