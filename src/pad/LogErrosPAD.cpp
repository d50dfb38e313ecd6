/*
 * Adds entries to a run's error log, refusing a repeated (TIPO, ID) pair.
 */
#include "pad/LogErrosPAD.h"

namespace mavik {

bool LogErrosPAD::RegistraErro(const QString& seq, const QString& tipo, const QString& id,
                               const QString& erro, const QString& solucao) {
  // Cut before comparing, because stored texts are already cut: two IDs that differ only beyond
  // the width count as one entry.
  const QString t = tipo.left(60);
  const QString i = id.left(larguraId());
  const Qt::CaseSensitivity caixa = regra_ == RegraLogErros::PAD ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (const ErroPAD& e : entradas_)
    if (e.TIPO.compare(t, caixa) == 0 && e.ID.compare(i, caixa) == 0) return false;
  entradas_.append({seq.left(10), QStringLiteral("E"), t, i, erro.left(larguraErro()), solucao});
  marcado_ = true;
  return true;
}

}  // namespace mavik
