// conferir PASTA: the Conferência of a PAD folder, from its files alone (no database).
#include "cli/Comandos.h"
#include "pad/conferencia/ConferenciaPAD.h"

#include <cstdio>

namespace mavik::cli {

int comandoConferir(const QStringList& argumentos) {
  if (argumentos.size() != 1) {
    avisar(QStringLiteral("Informe a pasta a conferir: conferir PASTA"));
    return kSaidaRecusado;
  }
  const conferencia::RelatorioConferencia r = conferencia::conferirPasta(argumentos.first());
  // The report is the command's result: on stdout, so that it can be saved or piped.
  // The caller checks that it was written whole (saidaConferida).
  std::fprintf(stdout, "%s\n", r.texto().toLocal8Bit().constData());
  if (!r.pastaValida) return kSaidaRecusado;
  return r.temAchados() ? kSaidaComErros : kSaidaOk;
}

}  // namespace mavik::cli
