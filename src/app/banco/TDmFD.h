#pragma once
// The second set of connections (LicitaCon, PAD auxiliary queries, transactional saves):
// the same databases as Tdm's, opened on demand.

#include "app/banco/ConexaoFB.h"

#include <functional>

namespace mavik {

class Tdm;

class TDmFD {
 public:
  explicit TDmFD(Tdm& dm);

  ConexaoFB& FDCnx();
  ConexaoFB& FDCnxAnt();
  ConexaoFB& FDCnxTcePcasp();
  void desconectar();

  // Runs after FDCnx or FDCnxAnt connects (the session log hooks in here); failures are
  // ignored.
  std::function<void(ConexaoFB&)> aoConectar;

  // "server/port:path" split as the chart-of-accounts connection needs it; a local path
  // (no server part) is kept whole.
  static QString bancoTcePcasp(const QString& textoPcasp);

 private:
  void conectar(ConexaoFB& conexao, const QString& banco, bool sessao);

  Tdm& dm_;
  ConexaoFB fdCnx_;
  ConexaoFB fdCnxAnt_;
  ConexaoFB fdCnxTcePcasp_;
};

}  // namespace mavik
