/*
 * Keeps one process-wide observer in an atomic pointer, so that one thread can replace it while
 * others send notifications.
 */
#include "app/banco/ObservadorSql.h"

#include <atomic>

namespace mavik {
namespace {
std::atomic<ObservadorSql> observadorAtual{nullptr};
}  // namespace

void definirObservadorSql(ObservadorSql observador) { observadorAtual.store(observador); }

void notificarSql(const QString& sql, const QVariantList& parametros) {
  if (const ObservadorSql o = observadorAtual.load(std::memory_order_relaxed)) o(sql, parametros);
}

}  // namespace mavik
