#pragma once
// A small file system of its own for the tests of a full disk: a tmpfs mounted on a
// folder for the object's life. Mounting needs an administrator (Linux only): when the
// machine refuses, disponivel() is false and motivo() says why, for GTEST_SKIP.

#include <QString>
#include <QTemporaryDir>

namespace mavik::teste {

class SistemaArquivosPequeno {
 public:
  // Mounts `kib` KiB on `pasta` (created when missing), or on a temporary folder.
  explicit SistemaArquivosPequeno(int kib, const QString& pasta = {});
  ~SistemaArquivosPequeno();
  SistemaArquivosPequeno(const SistemaArquivosPequeno&) = delete;
  SistemaArquivosPequeno& operator=(const SistemaArquivosPequeno&) = delete;

  bool disponivel() const { return montado_; }
  const QString& motivo() const { return motivo_; }
  const QString& pasta() const { return pasta_; }

  // Fills the free space with a file of its own ("ENCHIMENTO" at the root), then gives
  // back `livres` bytes of it (a multiple of the page size is exact). False on failure.
  bool encher(qint64 livres);
  // Remounts read-only. False when refused.
  bool somenteLeitura();

 private:
  QTemporaryDir temporaria_;
  QString pasta_;
  QString motivo_;
  bool montado_ = false;
};

}  // namespace mavik::teste
