#include "app/banco/CursorFB.h"

#include "app/banco/AnexacaoFB.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/ObservadorSql.h"
#include "app/banco/VigiaChamadasFB.h"
#include "app/erros/Erros.h"
#include "app/texto/Windows1252.h"

#include <ibase.h>

#include <QByteArray>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <ctime>
#include <limits>

namespace mavik {

namespace {

// The server's own text of a failed call, line by line as fb_interpret gives it.
QString textoStatus(const ISC_STATUS* status) {
  QString texto;
  const ISC_STATUS* v = status;
  char linha[1024];
  while (fb_interpret(linha, sizeof linha, &v) > 0) {
    if (!texto.isEmpty()) texto += u'\n';
    texto += QString::fromLocal8Bit(linha);
  }
  return texto.trimmed();
}

bool falhou(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

void verificar(const ISC_STATUS* status, const char* etapa) {
  if (!falhou(status)) return;
  QString texto = textoStatus(status);
  if (texto.isEmpty()) texto = QStringLiteral("Falha do Firebird em %1.").arg(QLatin1String(etapa));
  throw ErroBanco(texto);
}

// A call that waits for the database, watched by VigiaChamadasFB: when the watch
// cancelled it, its reason is raised (a stop, the time limit), else the server's text.
// The answer is the library's (100: a fetch past the last row).
template <class Chamada>
ISC_STATUS vigiada(isc_db_handle db, int servidor, const ISC_STATUS* status, const char* etapa,
                   Chamada&& chamada) {
  ChamadaFB vigia(db, servidor);
  const ISC_STATUS r = chamada();
  if (r != 100 && falhou(status)) {
    vigia.lancarSeCancelada(textoStatus(status));
    verificar(status, etapa);
  }
  vigia.lancarSeCanceladaAposSucesso();
  return r;
}

constexpr std::int64_t kPotencias[] = {1,
                                       10,
                                       100,
                                       1000,
                                       10000,
                                       100000,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       10000000000,
                                       100000000000,
                                       1000000000000,
                                       10000000000000,
                                       100000000000000,
                                       1000000000000000,
                                       10000000000000000,
                                       100000000000000000,
                                       1000000000000000000};

// The read-only, read-committed transaction of a cursor: it sees what is committed, takes
// no snapshot and never waits on a lock.
constexpr char kTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                         isc_tpb_nowait};

// Character set ids of the server.
constexpr short kIso8859_1 = 21;
constexpr short kUtf8 = 4;

QDate dataFirebird(ISC_DATE d) {
  tm t{};
  isc_decode_sql_date(&d, &t);
  return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

QTime horaFirebird(ISC_TIME h) {
  // Ten-thousandths of a second since midnight.
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(h / 10));
}

}  // namespace

struct CursorFB::Coluna {
  short tipo = 0;  // sqltype without the null flag
  short escala = 0;
  short tamanho = 0;
  bool anulavel = false;
  short indicador = 0;
  short conjunto = 0;                       // character set of a text column
  std::unique_ptr<std::int64_t[]> memoria;  // 8-byte aligned for the numeric types
  QString nome;

  const char* dado() const { return reinterpret_cast<const char*>(memoria.get()); }
  // The integer of an integer column (SQL_SHORT, SQL_LONG, SQL_INT64), before its scale.
  std::int64_t bruto() const {
    switch (tipo) {
      case SQL_SHORT: {
        ISC_SHORT v;
        std::memcpy(&v, dado(), sizeof v);
        return v;
      }
      case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, dado(), sizeof v);
        return v;
      }
      default: {
        ISC_INT64 v;
        std::memcpy(&v, dado(), sizeof v);
        return v;
      }
    }
  }
  bool inteiro() const { return tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64; }
  double real() const {
    if (tipo == SQL_FLOAT) {
      float f;
      std::memcpy(&f, dado(), sizeof f);
      return f;
    }
    double d;
    std::memcpy(&d, dado(), sizeof d);
    return d;
  }
  // All of the buffer, a CHAR with its padding. The attachment hands every text in
  // WIN1252; bytes of a NONE or OCTETS column come untouched and are read the same way,
  // as the database's own set.
  QString decodificado() const {
    const QByteArrayView b = bytes();
    switch (conjunto) {
      case kUtf8:
        return QString::fromUtf8(b);
      case kIso8859_1:
        return QString::fromLatin1(b);
      default:
        return deWindows1252(b);
    }
  }
  QByteArrayView bytes() const {
    if (tipo == SQL_VARYING) {
      short n;
      std::memcpy(&n, dado(), sizeof n);
      return QByteArrayView(dado() + sizeof(short), n);
    }
    return QByteArrayView(dado(), tamanho);
  }
};

struct CursorFB::Estado {
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = 0;
  int servidor = 0;  // VigiaChamadasFB's
  isc_tr_handle tr = 0;
  isc_stmt_handle stmt = 0;
  std::unique_ptr<char[]> memoriaSqlda;
  XSQLDA* sqlda = nullptr;
  bool fim = false;

  ~Estado() {
    ISC_STATUS_ARRAY s{};
    // Watched too: a server that stopped answering must not hold the unwinding.
    ChamadaFB vigia(db, servidor);
    if (stmt) isc_dsql_free_statement(s, &stmt, DSQL_drop);
    if (tr) {
      // Nothing was written: a failed commit only leaves the transaction to roll back.
      if (isc_commit_transaction(s, &tr) && tr) isc_rollback_transaction(s, &tr);
    }
  }

  void alocarSqlda(int n) {
    memoriaSqlda.reset(new char[XSQLDA_LENGTH(n)]());
    sqlda = reinterpret_cast<XSQLDA*>(memoriaSqlda.get());
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(n);
  }
};

CursorFB::CursorFB(ConexaoFB& conexao, const QString& sql) : CursorFB(conexao.anexacaoWin1252(), sql) {}

CursorFB::CursorFB(AnexacaoFB& anexacao, const QString& sql) : e_(std::make_unique<Estado>()) {
  e_->db = *anexacao.handle();
  e_->servidor = anexacao.servidorVigiado();
  notificarSql(sql, {});

  ISC_STATUS* st = e_->status;
  const auto chamar = [this, st](const char* etapa, auto&& chamada) {
    return vigiada(e_->db, e_->servidor, st, etapa, chamada);
  };
  chamar("isc_start_transaction", [&] {
    return isc_start_transaction(st, &e_->tr, 1, &e_->db, static_cast<unsigned short>(sizeof kTpb), kTpb);
  });
  chamar("isc_dsql_allocate_statement", [&] { return isc_dsql_allocate_statement(st, &e_->db, &e_->stmt); });

  // The attachment's own set; the statements are the program's, so a character outside
  // it (which would become "?") does not occur.
  const QByteArray texto = paraWindows1252(sql);
  e_->alocarSqlda(32);
  chamar("isc_dsql_prepare", [&] {
    return isc_dsql_prepare(st, &e_->tr, &e_->stmt, 0, texto.constData(), SQL_DIALECT_V6, e_->sqlda);
  });
  if (e_->sqlda->sqld > e_->sqlda->sqln) {
    const int n = e_->sqlda->sqld;
    e_->alocarSqlda(n);
    chamar("isc_dsql_describe", [&] { return isc_dsql_describe(st, &e_->stmt, SQL_DIALECT_V6, e_->sqlda); });
  }

  // The output buffers, once for the statement.
  const int n = e_->sqlda->sqld;
  colunas_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    XSQLVAR& var = e_->sqlda->sqlvar[i];
    Coluna& c = colunas_[static_cast<std::size_t>(i)];
    c.tipo = static_cast<short>(var.sqltype & ~1);
    c.anulavel = (var.sqltype & 1) != 0;
    c.escala = var.sqlscale;
    c.tamanho = var.sqllen;
    c.conjunto = static_cast<short>(var.sqlsubtype & 0xFF);
    const std::size_t bytes =
        static_cast<std::size_t>(var.sqllen) + (c.tipo == SQL_VARYING ? sizeof(short) : 0);
    c.memoria.reset(new std::int64_t[bytes / 8 + 1]());
    var.sqldata = reinterpret_cast<char*>(c.memoria.get());
    var.sqlind = &c.indicador;
    c.nome = QString::fromLatin1(var.aliasname, var.aliasname_length).toUpper();
  }

  chamar("isc_dsql_execute",
         [&] { return isc_dsql_execute(st, &e_->tr, &e_->stmt, SQL_DIALECT_V6, nullptr); });
}

CursorFB::~CursorFB() = default;

bool CursorFB::proxima() {
  if (e_->fim) return false;
  e_->fim = true;  // until the row came: a failed fetch is not tried again
  const ISC_STATUS r = vigiada(e_->db, e_->servidor, e_->status, "isc_dsql_fetch", [this] {
    return isc_dsql_fetch(e_->status, &e_->stmt, SQL_DIALECT_V6, e_->sqlda);
  });
  if (r == 0) e_->fim = false;
  return r == 0;
}

int CursorFB::colunas() const { return static_cast<int>(colunas_.size()); }

int CursorFB::indice(const QString& nome) const {
  const QString procurado = nome.toUpper();
  for (std::size_t i = 0; i < colunas_.size(); ++i)
    if (colunas_[i].nome == procurado) return static_cast<int>(i);
  return -1;
}

int CursorFB::colunaExigida(const QString& nome) const {
  const int i = indice(nome);
  if (i < 0) throw ErroInterno(QStringLiteral("Coluna ausente na consulta: ") + nome);
  return i;
}

const CursorFB::Coluna& CursorFB::coluna(int i) const {
  if (i < 0 || i >= colunas())
    throw ErroInterno(QStringLiteral("Coluna %1 fora do resultado (%2 colunas).").arg(i).arg(colunas()));
  return colunas_[static_cast<std::size_t>(i)];
}

bool CursorFB::nulo(int i) const {
  const Coluna& c = coluna(i);
  return c.anulavel && c.indicador < 0;
}

QString CursorFB::texto(int i) const {
  const Coluna& c = coluna(i);
  const bool vazio = c.anulavel && c.indicador < 0;
  if (c.inteiro()) {
    if (vazio) return c.escala < 0 ? QString() : QStringLiteral("0");
    if (c.escala >= 0) return QString::number(c.bruto());
    // The exact decimal of the scaled integer.
    const std::int64_t b = c.bruto();
    const int casas = -c.escala;
    const std::uint64_t mag = b < 0 ? 0ULL - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
    const auto passo = static_cast<std::uint64_t>(kPotencias[casas]);
    QString fracao = QString::number(mag % passo).rightJustified(casas, u'0');
    return (b < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / passo) + u'.' + fracao;
  }
  switch (c.tipo) {
    case SQL_TEXT:
    case SQL_VARYING:
      return vazio ? QString() : c.decodificado();
    case SQL_TYPE_DATE:
      return vazio ? QString() : data(i).toString(Qt::ISODate);
    case SQL_TYPE_TIME: {
      if (vazio) return {};
      ISC_TIME t;
      std::memcpy(&t, c.dado(), sizeof t);
      return horaFirebird(t).toString(Qt::ISODateWithMs);
    }
    case SQL_TIMESTAMP: {
      if (vazio) return {};
      ISC_TIMESTAMP ts;
      std::memcpy(&ts, c.dado(), sizeof ts);
      return QDateTime(dataFirebird(ts.timestamp_date), horaFirebird(ts.timestamp_time))
          .toString(Qt::ISODateWithMs);
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return QString::number(vazio ? 0.0 : c.real(), 'g', QLocale::FloatingPointShortest);
#ifdef SQL_BOOLEAN
    case SQL_BOOLEAN:
      return vazio ? QString() : (*c.dado() ? QStringLiteral("true") : QStringLiteral("false"));
#endif
    default:
      throw ErroBanco(
          QStringLiteral("Tipo de coluna não suportado na leitura: %1 (coluna %2).").arg(c.tipo).arg(c.nome));
  }
}

Valor CursorFB::valor(int i) const {
  const Coluna& c = coluna(i);
  if (c.anulavel && c.indicador < 0) return {};
  if (c.inteiro()) {
    const std::int64_t b = c.bruto();
    const int casas = -c.escala;
    if (casas <= Valor::kCasas) {
      std::int64_t bruto;
      if (casas >= -14 && !__builtin_mul_overflow(b, kPotencias[Valor::kCasas - casas], &bruto))
        return Valor::deBruto(bruto);
      return Valor::deTexto(texto(i));  // raises ErroEstouro with Valor's own text
    }
    // More decimals than Valor keeps: the exact text rounds half away from zero.
    return Valor::deTexto(texto(i));
  }
  switch (c.tipo) {
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return Valor::deVariant(QVariant(c.real()));
    default:
      return Valor::deTexto(texto(i));
  }
}

qint64 CursorFB::inteiro(int i) const {
  const Coluna& c = coluna(i);
  if (c.anulavel && c.indicador < 0) return 0;
  if (c.inteiro()) {
    if (c.escala >= 0) return c.bruto();
    return c.bruto() / kPotencias[-c.escala];
  }
  switch (c.tipo) {
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return static_cast<qint64>(c.real());
    default: {
      bool ok = false;
      const qint64 v = texto(i).trimmed().toLongLong(&ok);
      if (!ok) throw ErroConversao(QStringLiteral("'%1' não é um número inteiro.").arg(texto(i)));
      return v;
    }
  }
}

QDate CursorFB::data(int i) const {
  const Coluna& c = coluna(i);
  if (c.anulavel && c.indicador < 0) return {};
  if (c.tipo == SQL_TYPE_DATE) {
    ISC_DATE d;
    std::memcpy(&d, c.dado(), sizeof d);
    return dataFirebird(d);
  }
  if (c.tipo == SQL_TIMESTAMP) {
    ISC_TIMESTAMP ts;
    std::memcpy(&ts, c.dado(), sizeof ts);
    return dataFirebird(ts.timestamp_date);
  }
  return {};
}

}  // namespace mavik
