/*
 * Opens a path for reading only when it leads to a regular file, and otherwise hands back a
 * Portuguese reason instead of throwing. On Unix the path is opened first, the descriptor is asked
 * for its kind, and a QFile then takes it over; elsewhere QFileInfo is asked before the open. Each
 * refusal returns early with a null arquivo.
 */
#include "app/texto/AberturaArquivo.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#endif

namespace mavik {

namespace {

QString naoComum(const QString& caminho) {
  return QStringLiteral(
             "%1 não é um arquivo comum (é uma pasta, um FIFO, um dispositivo ou um atalho para um deles)")
      .arg(QDir::toNativeSeparators(caminho));
}

QString ausente(const QString& caminho) {
  return QStringLiteral("Arquivo %1 não encontrado").arg(QDir::toNativeSeparators(caminho));
}

}  // namespace

AberturaArquivo abrirArquivoRegular(const QString& caminho) {
  AberturaArquivo a;
#ifdef Q_OS_UNIX
  // Without O_NONBLOCK, opening a FIFO waits for a writer; the kind is then told by the
  // open descriptor itself, so a name switched in between is no way around the test.
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Copied at once, because the calls that build the message may change errno.
    const int erro = errno;
    // ENOTDIR also means absent: in "a.txt/b", with a.txt a file, nothing can be named b.
    a.ausente = erro == ENOENT || erro == ENOTDIR;
    a.erro = a.ausente
                 ? ausente(caminho)
                 : QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                       .arg(QDir::toNativeSeparators(caminho), QString::fromLocal8Bit(std::strerror(erro)));
    return a;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    a.erro = naoComum(caminho);
    return a;
  }
  // O_NONBLOCK served only the open; it is cleared so that later reads use an ordinary descriptor.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  auto f = std::make_unique<QFile>(caminho);
  // AutoCloseHandle gives the descriptor to the QFile; until this open succeeds, this function
  // must close it on each way out.
  if (!f->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    a.erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                 .arg(QDir::toNativeSeparators(caminho), f->errorString());
    return a;
  }
#else
  const QFileInfo info(caminho);
  // For a link, exists() answers for its target, so a broken link counts as absent.
  if (!info.exists()) {
    a.ausente = true;
    a.erro = ausente(caminho);
    return a;
  }
  if (!info.isFile()) {
    a.erro = naoComum(caminho);
    return a;
  }
  auto f = std::make_unique<QFile>(caminho);
  if (!f->open(QIODevice::ReadOnly)) {
    a.erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                 .arg(QDir::toNativeSeparators(caminho), f->errorString());
    return a;
  }
#endif
  a.arquivo = std::move(f);
  return a;
}

}  // namespace mavik
