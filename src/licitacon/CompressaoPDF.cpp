#include "licitacon/CompressaoPDF.h"

#include "app/erros/Erros.h"
#include "app/texto/ArquivoTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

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

bool TCompressaoPDF::Executar() {
  mensagens.clear();
  QProcess gs;
  gs.setProcessChannelMode(QProcess::MergedChannels);
  gs.setStandardInputFile(QProcess::nullDevice());
  gs.start(programa, argumentos(), QIODevice::ReadOnly);
  if (!gs.waitForStarted(30000)) {
    mensagens = programa + QStringLiteral(": ") + gs.errorString();
    throw erroConversao(
        QStringLiteral("Erro instanciar. Código: ") + QString::number(static_cast<int>(gs.error())), fInput,
        mensagens);
  }
  const bool terminou = gs.waitForFinished(limiteSegundos * 1000);
  if (!terminou) {
    gs.kill();
    gs.waitForFinished(5000);
  }
  mensagens = QString::fromLocal8Bit(gs.readAll());
  if (!terminou || gs.exitStatus() != QProcess::NormalExit) {
    if (!terminou) mensagens += QStringLiteral("\nTempo limite de %1 s excedido.").arg(limiteSegundos);
    throw erroConversao(QStringLiteral("Erro converter. Código:-1"), fInput, mensagens);
  }
  if (gs.exitCode() != 0 || mensagens.contains(QStringLiteral("No pages will be processed")))
    throw erroConversao(QStringLiteral("Erro converter. Código:") + QString::number(gs.exitCode()), fInput,
                        mensagens);
  return true;
}

bool comprimirArquivoPDF(const QString& entrada, int limiteSegundos) {
  const QFileInfo info(entrada);
  // A name that ends in ".tmp", so that no pass over the folder ever takes it as input.
  QTemporaryFile temporario(info.absoluteDir().filePath(QStringLiteral("PDFCompactado-XXXXXX.tmp")));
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
  c.Executar();

  const qint64 tamanhoEntrada = QFileInfo(entrada).size();
  const QFileInfo resultado(saida);
  if (resultado.size() >= tamanhoEntrada) return false;
  // Whatever the exit status said, a result that is not a PDF never replaces the input.
  QFile lido(saida);
  if (!lido.open(QIODevice::ReadOnly) || !lido.read(5).startsWith("%PDF-"))
    throw erroConversao(QStringLiteral("Erro converter. Código:0"), entrada, c.mensagens);
  lido.close();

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

int comprimirArquivosPDF(const QString& pasta, const std::function<void(const QString&)>& aviso) {
  const QStringList nomes =
      QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  int substituidos = 0;
  for (const QString& nome : nomes) {
    if (!nome.toUpper().endsWith(QStringLiteral(".PDF"))) continue;
    if (aviso) aviso(QStringLiteral("Comprimindo arquivo: ") + nome);
    if (comprimirArquivoPDF(QDir(pasta).filePath(nome))) ++substituidos;
  }
  return substituidos;
}

}  // namespace mavik
