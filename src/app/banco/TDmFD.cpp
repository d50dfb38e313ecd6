#include "app/banco/TDmFD.h"

#include "app/banco/Tdm.h"

#include <QRegularExpression>

namespace mavik {

TDmFD::TDmFD(Tdm& dm) : dm_(dm) {}

QString TDmFD::bancoTcePcasp(const QString& textoPcasp) {
  // A drive letter ("C:\...") is a local path, not a server.
  static const QRegularExpression servidor(QStringLiteral("^([^:/\\\\]{2,})(?:/(\\d+))?:(.+)$"));
  const auto m = servidor.match(textoPcasp);
  if (!m.hasMatch()) return textoPcasp;
  QString texto = m.captured(1);
  if (!m.captured(2).isEmpty()) texto += QLatin1Char('/') + m.captured(2);
  return texto + QLatin1Char(':') + m.captured(3);
}

void TDmFD::conectar(ConexaoFB& conexao, const QString& banco, bool sessao) {
  if (conexao.aberta()) return;
  conexao.definirCredenciais(dm_.credenciais());
  conexao.definirTempoLimite(dm_.tempoLimiteConexao());
  conexao.definirBanco(banco);
  conexao.abrir();
  if (!sessao) return;
  try {
    dm_.cadCli().setContextoDB(conexao);
    if (aoConectar) aoConectar(conexao);
  } catch (const std::exception&) {
    // The context and the session log are optional.
  }
}

ConexaoFB& TDmFD::FDCnx() {
  conectar(fdCnx_, dm_.Conexao().textoBanco(), true);
  return fdCnx_;
}

ConexaoFB& TDmFD::FDCnxAnt() {
  // The previous year's database as Tdm opened it, or else built from the configuration.
  QString banco = dm_.textoBancoAnt();
  if (banco.isEmpty()) {
    const int ano = dm_.configuracao().anoBase().toInt();
    banco =
        dm_.configuracao().CaminhoPorTipo(QStringLiteral("BA")) + QStringLiteral("KLOV%1.FDB").arg(ano - 1);
  }
  conectar(fdCnxAnt_, banco, true);
  return fdCnxAnt_;
}

ConexaoFB& TDmFD::FDCnxTcePcasp() {
  conectar(fdCnxTcePcasp_, bancoTcePcasp(dm_.ConexaoPCASP().textoBanco()), false);
  return fdCnxTcePcasp_;
}

void TDmFD::desconectar() {
  for (ConexaoFB* c : {&fdCnx_, &fdCnxAnt_, &fdCnxTcePcasp_}) c->fechar();
}

}  // namespace mavik
