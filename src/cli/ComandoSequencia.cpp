// sequencia: the accounting control numbers of one month, as the "Sequência Contábil"
// screen gives them, for one entity or one group.
#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "cli/Comandos.h"
#include "mapping/SequenciaContabil.h"

namespace mavik::cli {

// pad declares these same three names later on the same parser, and adicionarOpcao then skips
// them.
void opcoesSequencia(QCommandLineParser& parser) {
  adicionarOpcao(
      parser, {QStringLiteral("mes"), QStringLiteral("Mês de referência (01 a 12)."), QStringLiteral("MM")});
  adicionarOpcao(parser, {QStringLiteral("entidade"), QStringLiteral("Código da entidade contábil."),
                          QStringLiteral("N")});
  adicionarOpcao(parser, {QStringLiteral("grupo"), QStringLiteral("Código do grupo de entidades."),
                          QStringLiteral("N")});
}

int comandoSequencia(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  const bool porEntidade = parser.isSet(QStringLiteral("entidade"));
  const bool porGrupo = parser.isSet(QStringLiteral("grupo"));
  // Only giving both is refused here. With neither, the request goes out as kPorEntidade with an
  // empty codigo, and executar decides on it.
  if (porEntidade && porGrupo) {
    avisar(QStringLiteral("Informe --entidade ou --grupo, não os dois."));
    return kSaidaRecusado;
  }
  PedidoSequencia pedido;
  bool ok = false;
  const int mes = parser.value(QStringLiteral("mes")).trimmed().toInt(&ok);
  // Zero stands for no usable month: a missing value, "abc" and "13" all become 0, while "02"
  // becomes 2. The refusal is left to executar, which has SemMes for it.
  pedido.mes = ok && mes >= 1 && mes <= 12 ? mes : 0;
  pedido.geraPor = porGrupo ? kPorGrupo : kPorEntidade;
  pedido.codigo = parser.value(porGrupo ? QStringLiteral("grupo") : QStringLiteral("entidade"));
  pedido.exercicio = contexto.dm().Mexer.trimmed().toInt();

  SequenciaContabil sequencia(contexto.dm().Conexao());
  switch (sequencia.executar(pedido)) {
    case ResultadoSequencia::Concluida:
      // A month with nothing to number is still a success; only the message differs, since there
      // is no first and last number to show.
      if (sequencia.grupos() > 0)
        avisar(QStringLiteral("%1 grupos numerados de %2 a %3.")
                   .arg(sequencia.grupos())
                   .arg(sequencia.primeiro())
                   .arg(sequencia.ultimo()));
      else
        avisar(QStringLiteral("Nenhum lançamento a numerar no mês."));
      return kSaidaOk;
    case ResultadoSequencia::Cancelada:
    case ResultadoSequencia::Desistida:  // not asked here: the command is the request
      return kSaidaFalha;                // stopped, as a cancelled PAD run
    // These outcomes leave the switch for the common kSaidaRecusado below, so that the status
    // tells a refused request (2) from a stopped run (3).
    case ResultadoSequencia::SemMes:
    case ResultadoSequencia::SemEntidade:
    case ResultadoSequencia::SemGrupo:
    case ResultadoSequencia::Recusada:
      break;
  }
  return kSaidaRecusado;
}

}  // namespace mavik::cli
