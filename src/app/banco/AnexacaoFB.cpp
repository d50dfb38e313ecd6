#include "app/banco/AnexacaoFB.h"

#include "app/banco/VigiaChamadasFB.h"

#include <ibase.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <type_traits>

namespace mavik {

static_assert(std::is_same_v<AnexacaoFB::Handle, isc_db_handle>, "handle type of the client library");

namespace {

// Parameter block of the attachment: a tag, a length byte, the value.
class BlocoParametros {
 public:
  BlocoParametros() { dados_.append(char(isc_dpb_version1)); }
  void texto(char tag, QByteArray valor) {
    valor.truncate(255);
    dados_.append(tag);
    dados_.append(char(valor.size()));
    dados_.append(valor);
  }
  void inteiro(char tag, qint32 valor) {
    dados_.append(tag);
    dados_.append(char(4));
    for (int i = 0; i < 4; ++i) dados_.append(char((valor >> (8 * i)) & 0xFF));  // little-endian
  }
  const QByteArray& dados() const { return dados_; }

 private:
  QByteArray dados_;
};

FalhaAnexacao lerStatus(const ISC_STATUS* status) {
  FalhaAnexacao f;
  for (const ISC_STATUS* p = status; *p != isc_arg_end && *p != isc_arg_warning;) {
    switch (*p) {
      case isc_arg_gds:
        f.codigos << p[1];
        p += 2;
        break;
      case isc_arg_string:
      case isc_arg_interpreted:
      case isc_arg_sql_state:
        f.argumentos << QString::fromLocal8Bit(reinterpret_cast<const char*>(p[1]));
        p += 2;
        break;
      case isc_arg_cstring:
        f.argumentos << QString::fromLocal8Bit(reinterpret_cast<const char*>(p[2]), int(p[1]));
        p += 3;
        break;
      case isc_arg_unix:
      case isc_arg_win32:
        f.erroSistema = p[1];
        f.erroWindows = *p == isc_arg_win32;
        p += 2;
        break;
      default:  // a number or another kind of argument: not needed for the cause
        p += 2;
        break;
    }
  }
  char linha[1024];
  const ISC_STATUS* vetor = status;
  while (fb_interpret(linha, sizeof linha, &vetor)) {
    if (!f.texto.isEmpty()) f.texto += QLatin1Char('\n');
    f.texto += QString::fromLocal8Bit(linha);
  }
  return f;
}

}  // namespace

bool bancoRemoto(const QString& textoBanco) {
  static const QRegularExpression servidor(
      QStringLiteral(
          "^(?:[^:/\\\\\\[]{2,}|\\[[^\\]]+\\])(?:/[^:/\\\\]+)?:.+$|^(?:inet[46]?|wnet)://|^\\\\\\\\"),
      QRegularExpression::CaseInsensitiveOption);
  return servidor.match(textoBanco.trimmed()).hasMatch();
}

namespace {

// Attaches with the connection settings; empty when it opened (the handle in `banco`),
// else what the library said.
std::optional<FalhaAnexacao> anexar(const QString& textoBanco, const Credenciais& credenciais,
                                    int tempoLimite, isc_db_handle& banco) {
  BlocoParametros dpb;
  dpb.texto(char(isc_dpb_user_name), credenciais.usuario.toLocal8Bit());
  // Always given, even empty: without it the library would take ISC_PASSWORD instead of
  // the configured (missing) one.
  dpb.texto(char(isc_dpb_password), credenciais.senha.toLocal8Bit());
  dpb.texto(char(isc_dpb_lc_ctype), QByteArrayLiteral("WIN1252"));
  dpb.texto(char(isc_dpb_sql_role_name), QByteArrayLiteral("RoleName"));
  if (tempoLimite > 0) dpb.inteiro(char(isc_dpb_connect_timeout), tempoLimite);

  const QByteArray nome = textoBanco.toLocal8Bit();
  ISC_STATUS_ARRAY status{};
  banco = 0;
  QElapsedTimer relogio;
  relogio.start();
  if (isc_attach_database(status, 0, nome.constData(), &banco, short(dpb.dados().size()),
                          dpb.dados().constData()) == 0)
    return std::nullopt;
  banco = 0;
  FalhaAnexacao f = lerStatus(status);
  f.tempoLimite = tempoLimite;
  f.semSenha = credenciais.senha.isEmpty();
  // The library ends a silent server's connection at the limit with a generic refusal:
  // the time taken tells the two apart.
  f.semResposta = tempoLimite > 0 && bancoRemoto(textoBanco) &&
                  relogio.elapsed() >= tempoLimite * 1000 - 500 &&
                  (f.codigos.contains(isc_connect_reject) || f.codigos.contains(isc_network_error) ||
                   f.codigos.contains(isc_net_read_err));
  return f;
}

}  // namespace

std::optional<FalhaAnexacao> testarAnexacao(const QString& textoBanco, const Credenciais& credenciais,
                                            int tempoLimite) {
  isc_db_handle banco = 0;
  auto falha = anexar(textoBanco, credenciais, tempoLimite, banco);
  if (!falha) {
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &banco);
  }
  return falha;
}

AnexacaoFB::AnexacaoFB(const QString& textoBanco, const Credenciais& credenciais, int tempoLimite)
    : textoBanco_(textoBanco), servidor_(mavik::servidorVigiado(textoBanco)) {
  if (const auto falha = anexar(textoBanco, credenciais, tempoLimite, handle_))
    throw ErroConexao(textoBanco, causaFalhaAnexacao(*falha), falha->texto);
  servidorRespondeu(servidor_);
  registrarAnexacaoVigiada(handle_, servidor_);
}

AnexacaoFB::~AnexacaoFB() {
  if (!handle_) return;
  retirarAnexacaoVigiada(handle_);
  ChamadaFB vigia(handle_, servidor_);  // a server that stopped answering must not hold the detach
  ISC_STATUS_ARRAY status{};
  isc_detach_database(status, &handle_);
}

}  // namespace mavik
