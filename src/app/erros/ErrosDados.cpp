/*
 * Raises ErroDados with fixed English texts and reads record fields by name under the same rules.
 * valorObrigatorio goes through campo, so a missing column is reported as not found before its
 * value is tested.
 */
#include "app/erros/ErrosDados.h"

namespace mavik {

void campoNaoEncontrado(const QString& nomeCampo, const QString& conjunto) {
  QString texto = QStringLiteral("Field '%1' not found").arg(nomeCampo);
  if (!conjunto.isEmpty()) texto = conjunto + QStringLiteral(": ") + texto;
  throw ErroDados(texto);
}

void campoObrigatorio(const QString& nomeCampo) {
  throw ErroDados(QStringLiteral("Field '%1' must have a value").arg(nomeCampo));
}

void conjuntoFechado() {
  throw ErroDados(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void registroAlterado() { throw ErroDados(QStringLiteral("Record not found or changed by another user")); }

QSqlField campo(const QSqlRecord& registro, const QString& nome, const QString& conjunto) {
  const int i = registro.indexOf(nome);
  // indexOf gives -1 for an unknown name; campoNaoEncontrado never returns, so field(i) below gets
  // a valid index.
  if (i < 0) campoNaoEncontrado(nome, conjunto);
  return registro.field(i);
}

QVariant valorObrigatorio(const QSqlRecord& registro, const QString& nome, const QString& conjunto) {
  const QVariant v = campo(registro, nome, conjunto).value();
  // Only strings are tested for blanks: "  " is refused, while the number 0 passes.
  if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
    campoObrigatorio(nome);
  return v;
}

}  // namespace mavik
