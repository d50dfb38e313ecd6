#pragma once
// The one text-file writer of the court's files: lines in Windows-1252, CR LF between
// lines and none after the last. Lines go to a temporary file beside the target, which
// replaces the target only on confirmar(): memory stays flat for any size, and a writer
// that fails (or is abandoned) leaves the previous file as it was. A failure is reported
// with the system's reason in Portuguese ("sem espaço em disco", ...).

#include "app/erros/Erros.h"
#include "app/erros/ErrosArquivo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringView>

namespace mavik {

// A file that cannot be created or written.
class ErroArquivo : public ErroMavik {
 public:
  using ErroMavik::ErroMavik;
};

class ArquivoTexto {
 public:
  // Starts the temporary file beside `nomeCompleto`. Raises ErroArquivo.
  explicit ArquivoTexto(const QString& nomeCompleto);
  // Without confirmar(), the temporary file is removed and the target is untouched.
  ~ArquivoTexto();
  ArquivoTexto(const ArquivoTexto&) = delete;
  ArquivoTexto& operator=(const ArquivoTexto&) = delete;

  // Raises ErroArquivo when the disk refuses it.
  void gravarLinha(QStringView linha);
  // Bytes as they are, not a line: for files already encoded (the XML log, INI files).
  // Raises ErroArquivo.
  void gravarBytes(QByteArrayView bytes);
  // Puts the file in place of the target. Raises ErroArquivo (the target is then untouched).
  void confirmar();

  const QString& nome() const { return nome_; }
  qint64 linhas() const { return linhas_; }
  bool confirmado() const { return confirmado_; }

 private:
  void gravar(QByteArrayView bytes);
  [[noreturn]] void falhar(const ErroSistema& sistema) const;

  QString nome_;
  QSaveFile arquivo_;
  QByteArray bytes_;  // reused for every line
  qint64 linhas_ = 0;
  bool confirmado_ = false;
};

}  // namespace mavik
