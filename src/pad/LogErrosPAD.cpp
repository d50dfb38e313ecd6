#include "pad/LogErrosPAD.h"

namespace mavik {

void LogErrosPAD::RegistraErro(const QString& seq, const QString& tipo, const QString& id,
                               const QString& erro, const QString& solucao) {
  const QString t = tipo.left(60);
  const QString i = id.left(60);
  for (const ErroPAD& e : entradas_)
    if (e.TIPO.compare(t, Qt::CaseInsensitive) == 0 && e.ID.compare(i, Qt::CaseInsensitive) == 0) return;
  entradas_.append({seq.left(10), QStringLiteral("E"), t, i, erro.left(256), solucao});
  marcado_ = true;
}

}  // namespace mavik
