#include "app/texto/ArquivoTexto.h"

#include "app/texto/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace mavik {
namespace {

QString textoFalha(const QString& nome, const QString& motivo) {
  return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
      .arg(QDir::toNativeSeparators(nome), motivo);
}

}  // namespace

ArquivoTexto::ArquivoTexto(const QString& nomeCompleto) : nome_(nomeCompleto), arquivo_(nomeCompleto) {
  limparErroSistema();
  if (arquivo_.open(QIODevice::WriteOnly)) return;
  const ErroSistema sistema = erroSistemaAtual();
  // QSaveFile refuses a folder and a read-only file by itself, before any system call
  // fails, and says so in English.
  const QFileInfo alvo(nomeCompleto);
  if (alvo.isDir()) throw ErroArquivo(textoFalha(nome_, QStringLiteral("o destino é uma pasta")));
  if (alvo.exists() && !alvo.isWritable()) {
    QString motivo = QStringLiteral("o arquivo existente não permite gravação");
    if (sistema.codigo != 0 || sistema.codigoWindows != 0)
      motivo += QStringLiteral(" (") + motivoErroArquivo(sistema, arquivo_.error()) + QLatin1Char(')');
    throw ErroArquivo(textoFalha(nome_, motivo));
  }
  falhar(sistema);
}

ArquivoTexto::~ArquivoTexto() {
  if (!confirmado_) arquivo_.cancelWriting();
}

void ArquivoTexto::gravarLinha(QStringView linha) {
  bytes_.clear();
  if (linhas_ > 0) bytes_.append("\r\n", 2);
  acrescentarWindows1252(bytes_, linha);
  gravar(bytes_);
  ++linhas_;
}

void ArquivoTexto::gravarBytes(QByteArrayView bytes) { gravar(bytes); }

void ArquivoTexto::gravar(QByteArrayView bytes) {
  limparErroSistema();
  if (arquivo_.write(bytes.data(), bytes.size()) != bytes.size()) falhar(erroSistemaAtual());
}

void ArquivoTexto::confirmar() {
  if (confirmado_) return;
  // commit() flushes the last buffered bytes but ignores a failure there (a full disk)
  // and renames the truncated temporary file over the target: flush here and stop.
  limparErroSistema();
  if (!arquivo_.flush()) falhar(erroSistemaAtual());
#ifndef Q_OS_WIN
  // Some file systems (network shares, quotas) refuse the data only when it is forced
  // out; commit() syncs too but ignores the answer. EINVAL: no sync for this file.
  limparErroSistema();
  if (::fsync(arquivo_.handle()) != 0 && errno != EINVAL) falhar(erroSistemaAtual());
#endif
  limparErroSistema();
  if (!arquivo_.commit()) falhar(erroSistemaAtual());
  confirmado_ = true;
}

void ArquivoTexto::falhar(const ErroSistema& sistema) const {
  throw ErroArquivo(textoFalha(nome_, motivoErroArquivo(sistema, arquivo_.error())));
}

}  // namespace mavik
