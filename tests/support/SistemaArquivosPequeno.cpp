/*
 * Mounts a size-limited tmpfs on construction and detaches it on destruction; montado_ records
 * whether the mount succeeded. encher() and somenteLeitura() both return false without it. A test
 * that wants both calls encher() first, since filling has to write a file.
 */
#include "support/SistemaArquivosPequeno.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <cerrno>
#include <cstring>
#endif

namespace mavik::teste {

SistemaArquivosPequeno::SistemaArquivosPequeno(int kib, const QString& pasta)
    : pasta_(pasta.isEmpty() ? temporaria_.path() : pasta) {
#ifdef Q_OS_LINUX
  if (!QDir().mkpath(pasta_)) {
    motivo_ = QStringLiteral("pasta %1 indisponível").arg(pasta_);
    return;
  }
  const QByteArray alvo = QFile::encodeName(pasta_);
  const QByteArray opcoes = "size=" + QByteArray::number(kib) + "k";
  if (::mount("tmpfs", alvo.constData(), "tmpfs", 0, opcoes.constData()) != 0) {
    motivo_ = QStringLiteral("não foi possível montar um tmpfs: %1")
                  .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  montado_ = true;
#else
  Q_UNUSED(kib);
  motivo_ = QStringLiteral("tmpfs só existe no Linux");
#endif
}

SistemaArquivosPequeno::~SistemaArquivosPequeno() {
#ifdef Q_OS_LINUX
  // MNT_DETACH unmounts even while a file there is still open. This body runs before temporaria_
  // is destroyed, so the mount goes before the folder is removed.
  if (montado_) ::umount2(QFile::encodeName(pasta_).constData(), MNT_DETACH);
#endif
}

bool SistemaArquivosPequeno::encher(qint64 livres) {
  if (!montado_) return false;
  QFile f(pasta_ + QStringLiteral("/ENCHIMENTO"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const QByteArray bloco(4096, '\0');
  // Stops at the first short or failed write, which is how a full disk shows.
  while (f.write(bloco) == bloco.size()) {
  }
  return f.size() >= livres && f.resize(f.size() - livres);
}

bool SistemaArquivosPequeno::somenteLeitura() {
#ifdef Q_OS_LINUX
  return montado_ && ::mount(nullptr, QFile::encodeName(pasta_).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                             nullptr) == 0;
#else
  return false;
#endif
}

}  // namespace mavik::teste
