#include "app/texto/ArquivoTexto.h"

#include "app/texto/Windows1252.h"

#include <QDir>

namespace mavik {

ArquivoTexto::ArquivoTexto(const QString& nomeCompleto) : nome_(nomeCompleto), arquivo_(nomeCompleto) {
  if (!arquivo_.open(QIODevice::WriteOnly)) falhar();
}

ArquivoTexto::~ArquivoTexto() {
  if (!confirmado_) arquivo_.cancelWriting();
}

void ArquivoTexto::gravarLinha(QStringView linha) {
  bytes_.clear();
  if (linhas_ > 0) bytes_.append("\r\n", 2);
  acrescentarWindows1252(bytes_, linha);
  if (arquivo_.write(bytes_) != bytes_.size()) falhar();
  ++linhas_;
}

void ArquivoTexto::confirmar() {
  if (confirmado_) return;
  if (!arquivo_.commit()) falhar();
  confirmado_ = true;
}

void ArquivoTexto::falhar() const {
  throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(nome_), arquivo_.errorString()));
}

}  // namespace mavik
