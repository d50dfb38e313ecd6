#include "mapping/SequenciaContabil.h"

#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/LogDB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesNumero.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <vector>

namespace mavik {
namespace {

void informar(const QString& texto) { interacao().mensagem(texto, {}, TipoMensagem::Informacao, Botoes::Ok); }

// Firebird compares texts padded with spaces: "A" and "A " are one key.
QString semEspacosFinais(const QString& texto) {
  qsizetype n = texto.size();
  while (n > 0 && texto.at(n - 1) == QLatin1Char(' ')) --n;
  return texto.left(n);
}

// Order of an account's nature of information among the groups of one key: patrimonial,
// budgetary, control (the court numbers one entry per nature in that order); a chart that
// still numbers them keeps its numbers' order; without a nature, last.
int ordemDoGrupo(const QVariant& grupo) {
  if (grupo.isNull()) return INT_MAX;
  const QString g = grupo.toString().trimmed().toUpper();
  if (g == u"P") return 1;
  if (g == u"O") return 2;
  if (g == u"C") return 3;
  bool numero = false;
  const int n = g.toInt(&numero);
  return numero ? n : INT_MAX - 1;
}

// One ledger entry with its sequence-group key.
struct Lancamento {
  qint64 pk = 0;
  QString tipoUnidade;
  int ie = 0;  // 0 counted as 1; INT_MIN for a null IE (sorted first, as the database does)
  qint64 dia = 0;
  QString evento;
  QString chave;
  int grupo = 0;
  std::optional<int> atual;  // SEQ_SAGRES as stored

  auto chaveGrupo() const { return std::tie(tipoUnidade, ie, dia, evento, chave, grupo); }
};

// The session log is switched off for the renumbering and always switched on again.
// Its failures are not the renumbering's: they are ignored.
class LogDesligado {
 public:
  explicit LogDesligado(ConexaoFB& conexao) : conexao_(conexao) {
    try {
      TLogDB::GetInstance(&conexao_)->logDesligado();
    } catch (const std::exception&) {
    }
  }
  ~LogDesligado() {
    try {
      TLogDB::GetInstance(&conexao_)->logLigado();
    } catch (const std::exception&) {
    }
  }
  LogDesligado(const LogDesligado&) = delete;
  LogDesligado& operator=(const LogDesligado&) = delete;

 private:
  ConexaoFB& conexao_;
};

QString textoData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString TipoUnidade(const QString& nome, std::optional<int> tipo) {
  if (nome.contains(QLatin1String("FUNDEB")) || nome.contains(QLatin1String("FUNDEF")))
    return QStringLiteral("03");
  if (!tipo) return {};
  switch (*tipo) {
    case 1:
      return QStringLiteral("01");
    case 2:
      return QStringLiteral("02");
    case 4:
      return QStringLiteral("04");
    case 5:
      return QStringLiteral("05");
    case 6:
      return QStringLiteral("06");
    case 7:
      return QStringLiteral("07");
    case 9:
      return QStringLiteral("08");
    case 8:
      return QStringLiteral("09");
    case 11:
      return QStringLiteral("11");
    case 12:
      return QStringLiteral("10");
    case 13:
      return QStringLiteral("11");
    case 14:
      return QStringLiteral("12");
    case 15:
      return QStringLiteral("13");
    case 16:
      return QStringLiteral("14");
    default:
      return {};
  }
}

QString NomeMesSequencia(int mes) {
  static const char* const nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                      "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
  if (mes < 1 || mes > 12) return {};
  return QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0')) + QString::fromUtf8(nomes[mes - 1]);
}

QString SequenciaContabil::mensagemSucesso() {
  return QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!");
}

QString SequenciaContabil::mensagemConclusao(int lancamentos, const QDate& travaDiario) {
  return mensagemSucesso() + QStringLiteral("\r\rLançamentos numerados: %1\rDiário travado até: %2")
                                 .arg(lancamentos)
                                 .arg(textoData(travaDiario));
}

QString textoPerguntaSequencia(const ResumoSequencia& r) {
  QString texto = QStringLiteral("Confirma a geração da sequência contábil?\r\rMês: ") +
                  NomeMesSequencia(r.mes) + QStringLiteral("/%1\r").arg(r.exercicio) + r.escopo +
                  QStringLiteral("\r\r");
  if (r.grupos > 0)
    texto += QStringLiteral("%1 lançamento(s) do mês receberão os números de %2 a %3.\r")
                 .arg(r.lancamentos)
                 .arg(r.primeiro)
                 .arg(r.primeiro + r.grupos - 1);
  else
    texto += QStringLiteral("Não há lançamentos a numerar no mês.\r");
  texto += QStringLiteral("O Diário será travado até ") + textoData(r.travaDiario) +
           QStringLiteral(
               ": os lançamentos até essa data não poderão mais ser alterados.\r\rEsta operação não pode ser "
               "desfeita e o módulo será finalizado.");
  return texto;
}

SequenciaContabil::SequenciaContabil(ConexaoFB& conexao) : conexao_(conexao) {}

SequenciaContabil::MesesAnteriores SequenciaContabil::mesesAnteriores(
    int mes, const QString& escopo, const QHash<int, QString>& tipoDaEntidade) {
  // Per month before `mes`: the entries that get a number (an entity with a unit type,
  // an account of the chart) and how many of them have one.
  int lancamentos[13] = {};
  int numerados[13] = {};
  QSqlQuery q = conexao_.consultar(
      QStringLiteral("SELECT EXTRACT(MONTH FROM C.DATAE), C.UG, COUNT(*), COUNT(C.SEQ_SAGRES) "
                     "FROM CONDIA_TCE C "
                     "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = C.UG "
                     "JOIN CONPLA_TCE P ON P.BALCO = C.BALCO "
                     "WHERE EXTRACT(MONTH FROM C.DATAE) < ?") +
          escopo + QStringLiteral(" GROUP BY 1, 2"),
      {mes});
  while (q.next()) {
    const int m = q.value(0).toInt();
    if (m < 1 || m >= mes || tipoDaEntidade.value(q.value(1).toInt()).isEmpty()) continue;
    lancamentos[m] += q.value(2).toInt();
    numerados[m] += q.value(3).toInt();
  }
  MesesAnteriores r;
  for (int m = mes - 1; m >= 1 && r.ultimoNumerado == 0; --m)
    if (numerados[m] > 0) r.ultimoNumerado = m;
  for (int m = r.ultimoNumerado + 1; m < mes && r.pendente == 0; ++m)
    if (lancamentos[m] > 0) r.pendente = m;
  return r;
}

ResultadoSequencia SequenciaContabil::executar(const PedidoSequencia& pedido) {
  grupos_ = primeiro_ = ultimo_ = lancamentos_ = 0;
  travaDiario_ = QDate();
  // 1. What was chosen.
  if (pedido.mes < 1 || pedido.mes > 12) {
    informar(QStringLiteral("Informe o Mês!!!"));
    return ResultadoSequencia::SemMes;
  }
  const bool porGrupo = pedido.geraPor == kPorGrupo;
  const std::optional<int> codigo = codigoDigitado(pedido.codigo);
  if (!codigo || pedido.codigo.trimmed().isEmpty()) {
    informar(porGrupo ? QStringLiteral("Informe o Grupo de Entidade Contábil!")
                      : QStringLiteral("Informe a Entidade Contábil!"));
    return porGrupo ? ResultadoSequencia::SemGrupo : ResultadoSequencia::SemEntidade;
  }

  // 2. The scope, written from integers only.
  QString escopo;
  QString nomeEscopo;
  if (porGrupo) {
    if (const auto grupo = EscolhaEntidade::buscarGrupo(conexao_, QString::number(*codigo)))
      nomeEscopo = QStringLiteral("Grupo de Entidade: %1 - ").arg(grupo->grupo) + grupo->descricao;
    else
      nomeEscopo = QStringLiteral("Grupo de Entidade: %1").arg(*codigo);
    const QString membros = EscolhaEntidade::ACHA_GRUPO(conexao_, QStringLiteral("TABEMPRESA."), *codigo);
    if (membros.isEmpty()) {
      interacao().mensagem(EscolhaEntidade::mensagemGrupoSemMembros(conexao_, *codigo),
                           QStringLiteral("Atenção"), TipoMensagem::Aviso, Botoes::Ok);
      return ResultadoSequencia::Recusada;
    }
    escopo = QStringLiteral(" AND ") + membros;
  } else {
    const auto entidade = EscolhaEntidade::buscarEntidade(conexao_, QString::number(*codigo));
    if (!entidade) {
      informar(QStringLiteral("Entidade %1 não encontrada.").arg(*codigo));
      return ResultadoSequencia::Recusada;
    }
    nomeEscopo = QStringLiteral("Entidade: %1 - ").arg(entidade->empresa) + entidade->nome;
    escopo = QStringLiteral(" AND TABEMPRESA.EMPRESA = '%1' ").arg(*codigo);
  }

  if (!conexao_.aberta()) conexao_.abrir();
  TransacaoFB transacao(conexao_);

  // 3. The ledger must be posted up to the month and the journal not yet locked in it.
  QSqlQuery travas = conexao_.consultar(
      QStringLiteral("SELECT TABEMPRESA.TRAVA, TABEMPRESA.TRAVADIARIO FROM TABEMPRESA WHERE 1 = 1") + escopo +
      QStringLiteral(" ORDER BY TABEMPRESA.EMPRESA"));
  QDate trava, travaDiario;
  bool primeira = true;
  while (travas.next()) {
    if (primeira) trava = travas.value(0).toDate();
    primeira = false;
    // A member whose journal is locked further keeps the group out: its numbers are final.
    const QDate d = travas.value(1).toDate();
    if (d.isValid() && (!travaDiario.isValid() || d > travaDiario)) travaDiario = d;
  }
  if (!trava.isValid()) {
    informar(QStringLiteral("Diário Razão não lançado para a Entidade"));
    return ResultadoSequencia::Recusada;
  }
  if (trava.month() < pedido.mes) {
    informar(QStringLiteral("Diário Razão não Lançado para o Mês"));
    return ResultadoSequencia::Recusada;
  }
  if (travaDiario.isValid() && travaDiario.month() >= pedido.mes) {
    informar(QStringLiteral("Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta "
                            "travado até ") +
             textoData(travaDiario));
    return ResultadoSequencia::Recusada;
  }

  // The unit type of each entity of the scope: entities without one are never numbered.
  QHash<int, QString> tipoDaEntidade;
  {
    QSqlQuery e = conexao_.consultar(
        QStringLiteral(
            "SELECT TABEMPRESA.EMPRESA, TABEMPRESA.NOME, TABEMPRESA.TIPO FROM TABEMPRESA WHERE 1 = 1") +
        escopo);
    while (e.next())
      tipoDaEntidade.insert(
          e.value(0).toInt(),
          TipoUnidade(e.value(1).toString(),
                      e.value(2).isNull() ? std::nullopt : std::optional<int>(e.value(2).toInt())));
  }

  // 5. Counting goes on from the highest number of the last month numbered before this
  // one. A month in between whose entries were never numbered must come first: numbering
  // past it would repeat numbers and lock the journal over it for good.
  const MesesAnteriores anteriores = mesesAnteriores(pedido.mes, escopo, tipoDaEntidade);
  if (anteriores.pendente > 0) {
    informar(QStringLiteral("Gere primeiro a sequência contábil de %1/%2.")
                 .arg(anteriores.pendente, 2, 10, QLatin1Char('0'))
                 .arg(pedido.exercicio));
    return ResultadoSequencia::Recusada;
  }
  int n = 0;
  if (anteriores.ultimoNumerado > 0) {
    n = conexao_
            .valor(QStringLiteral("SELECT MAX(COALESCE(C.SEQ_SAGRES, 0)) FROM CONDIA_TCE C "
                                  "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = C.UG "
                                  "WHERE EXTRACT(MONTH FROM C.DATAE) = ?") +
                       escopo,
                   {anteriores.ultimoNumerado})
            .toInt();
  }

  // 6. The month's entries with their group keys, in the order the groups are numbered.
  std::vector<Lancamento> lancamentos;
  {
    QSqlQuery q = conexao_.consultar(
        QStringLiteral(
            "SELECT C.PK_CONDIA_TCE, C.UG, C.IE, C.DATAE, C.EVENTO, C.CHAVE, P.GRUPO, C.SEQ_SAGRES "
            "FROM CONDIA_TCE C "
            "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = C.UG "
            "JOIN CONPLA_TCE P ON P.BALCO = C.BALCO "
            "WHERE EXTRACT(MONTH FROM C.DATAE) = ?") +
            escopo,
        {pedido.mes});
    while (q.next()) {
      Lancamento l;
      l.tipoUnidade = tipoDaEntidade.value(q.value(1).toInt());
      // An entity without a unit type has no sequence group: its entries keep their numbers.
      if (l.tipoUnidade.isEmpty()) continue;
      l.pk = q.value(0).toLongLong();
      if (q.value(2).isNull()) {
        l.ie = INT_MIN;
      } else {
        l.ie = q.value(2).toInt();
        if (l.ie == 0) l.ie = 1;
      }
      l.dia = q.value(3).toDate().toJulianDay();
      l.evento = q.value(4).isNull() ? QStringLiteral("NC") : semEspacosFinais(q.value(4).toString());
      l.chave = q.value(5).isNull() ? QStringLiteral("NC") : semEspacosFinais(q.value(5).toString());
      // Accounts without a group form a group of their own after the others of the key.
      l.grupo = ordemDoGrupo(q.value(6));
      if (!q.value(7).isNull()) l.atual = q.value(7).toInt();
      lancamentos.push_back(std::move(l));
    }
  }
  std::sort(lancamentos.begin(), lancamentos.end(), [](const Lancamento& a, const Lancamento& b) {
    if (a.chaveGrupo() != b.chaveGrupo()) return a.chaveGrupo() < b.chaveGrupo();
    return a.pk < b.pk;
  });
  int totalGrupos = 0;
  for (size_t i = 0; i < lancamentos.size(); ++i)
    if (i == 0 || lancamentos[i].chaveGrupo() != lancamentos[i - 1].chaveGrupo()) ++totalGrupos;

  // The journal is locked up to the month's last day (step 8).
  const QDate fim(pedido.exercicio, pedido.mes, UltimoDiaMes(pedido.mes, pedido.exercicio));

  // Irreversible from here on: the person confirms first, knowing what it does.
  if (pedido.confirmar) {
    ResumoSequencia resumo;
    resumo.mes = pedido.mes;
    resumo.exercicio = pedido.exercicio;
    resumo.escopo = nomeEscopo;
    resumo.lancamentos = static_cast<int>(lancamentos.size());
    resumo.grupos = totalGrupos;
    resumo.primeiro = n + 1;
    resumo.travaDiario = fim;
    if (!pedido.confirmar(resumo)) return ResultadoSequencia::Desistida;  // rolled back: nothing written
  }

  // 7. The numbers, one per group, with the session log off.
  {
    LogDesligado semLog(conexao_);
    QSqlQuery atualiza(conexao_.db());
    if (!atualiza.prepare(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE PK_CONDIA_TCE = ?")))
      throw ErroBanco(textoErro(atualiza.lastError()));
    const int passo = std::max(1, totalGrupos / 100);
    int grupo = 0;
    interacao().progresso(Barra::Total, 0, totalGrupos);
    for (size_t i = 0; i < lancamentos.size(); ++i) {
      const Lancamento& l = lancamentos[i];
      if (i == 0 || l.chaveGrupo() != lancamentos[i - 1].chaveGrupo()) {
        ++n;
        ++grupo;
        if (grupo == 1) primeiro_ = n;
        if (grupo % passo == 0) {
          interacao().progresso(Barra::Total, grupo, totalGrupos);
          interacao().processarEventos();
          if (interacao().cancelado()) {
            interacao().mensagem(QStringLiteral("Operação Cancelada!"), {}, TipoMensagem::Erro, Botoes::Ok);
            return ResultadoSequencia::Cancelada;  // rolled back by the transaction's guard
          }
        }
      }
      if (l.atual == n) continue;  // already right: nothing to write
      atualiza.bindValue(0, n);
      atualiza.bindValue(1, l.pk);
      if (!atualiza.exec()) throw ErroBanco(textoErro(atualiza.lastError()));
    }
    interacao().progresso(Barra::Total, totalGrupos, totalGrupos);
    grupos_ = totalGrupos;
    ultimo_ = totalGrupos > 0 ? n : 0;
    lancamentos_ = static_cast<int>(lancamentos.size());
  }

  // 8. The journal is locked up to the month's last day; a lock is only moved forward.
  conexao_.executar(QStringLiteral("UPDATE TABEMPRESA SET TABEMPRESA.TRAVADIARIO = ? "
                                   "WHERE (TABEMPRESA.TRAVADIARIO IS NULL OR TABEMPRESA.TRAVADIARIO < ?)") +
                        escopo,
                    {fim, fim});
  transacao.confirmar();
  // Refused above when a lock reached the month: every entity of the scope now has this one.
  travaDiario_ = fim;

  // 9.
  informar(mensagemConclusao(lancamentos_, travaDiario_));
  return ResultadoSequencia::Concluida;
}

}  // namespace mavik
