/*
 * Resolves the entity or group chosen on screen into the owner that an import works for, and words
 * the confirmation questions shown before importing or clearing. The owner comes first: the
 * questions use its description, exercise and entity type. The functions here only look things up
 * and build text; they import and delete nothing.
 */
#include "pad/DonoImportacaoPAD.h"

#include "app/EscolhaEntidade.h"
#include "app/Mensagens.h"
#include "app/banco/Tdm.h"
#include "pad/GeracaoPAD.h"
#include "pad/TdmPAD.h"

namespace mavik {

// Returns nothing when the choice is refused or its CNPJ cannot be loaded, so callers must test
// the result before using it.
std::optional<DonoImportacao> DonoDaEscolha(TdmPAD& pad, const QString& geraPor, const QString& codEntidade,
                                            const QString& codGrupo) {
  ConexaoFB& conexao = pad.conexao();
  EscolhaEntidade escolha(conexao);
  const bool grupo = geraPor == kPorGrupo;
  if (!escolha.ValidaGerarPADPor(geraPor, codEntidade, codGrupo)) return std::nullopt;
  if (!escolha.CarregarCNPJ()) {
    // Only a single entity gets a message here; a group that fails to load returns without one
    // from this function.
    if (!grupo) Mensagem(QStringLiteral("Entidade %1 não encontrada.").arg(codEntidade.trimmed()));
    return std::nullopt;
  }
  DonoImportacao dono;
  dono.tipo = escolha.TipoEntidade;
  dono.codigo = escolha.CodGrpEnt;
  dono.cnpj = escolha.CNPJ;
  dono.exercicio = pad.dm().Mexer.trimmed().toInt();
  // A temporary context holding just the choice, the form in which TIPO_ENTIDADE receives it.
  ContextoPAD ctx;
  ctx.TipoEntidade = escolha.TipoEntidade;
  ctx.CodGrpEnt = escolha.CodGrpEnt;
  ctx.FILTRO_EMPRESA = escolha.FILTRO_EMPRESA;
  dono.tipoEntidade = TIPO_ENTIDADE(conexao, ctx);
  dono.municipio = pad.parametros.municipio;
  const QString codigo = QString::number(dono.codigo);
  if (grupo) {
    const auto g = EscolhaEntidade::buscarGrupo(conexao, codigo);
    // A group that is not found leaves the name blank, while an entity falls back to the name
    // already loaded with the choice.
    dono.descricao = QStringLiteral("o grupo de entidade = ") + codigo + QStringLiteral(" - ") +
                     (g ? g->descricao : QString());
  } else {
    const auto e = EscolhaEntidade::buscarEntidade(conexao, codigo);
    dono.descricao = QStringLiteral("a entidade = ") + codigo + QStringLiteral(" - ") +
                     (e ? e->nome : escolha.NOMEENTIDADE);
  }
  return dono;
}

QString perguntaAuxiliares(const QString& pasta, const DonoImportacao& dono) {
  return QStringLiteral(
             "Confirma importar os arquivos auxiliares \r\rFUNCAO.TXT   \rORGAO.TXT    \rPROGRAMA.TXT "
             "\rPROJATIV.TXT \rRUBRICA.TXT  \rSUBFUNCAO.TXT  \rUNIORCAM.TXT \r\rdo diretório : ") +
         pasta + QStringLiteral("\r\rpara ") + dono.descricao + QStringLiteral(" ? ");
}

QString perguntaAnterior(const QString& pasta, const DonoImportacao& dono) {
  // Entity type 2 has the two REC files left out of the question; perguntaLimparAnterior applies
  // the same condition, so keep both in step.
  const QString receita =
      dono.tipoEntidade == 2 ? QString() : QStringLiteral("BREC_ANT.TXT \rREC_ANT.TXT  \r");
  // The year in the last file name is the one before the exercise: 2025 asks for
  // BVMOVANT_2024.TXT.
  return QStringLiteral("Confirma importar os arquivos do ano anterior \r\r") + receita +
         QStringLiteral("BRUB_ANT.TXT \rBVER_ANT.TXT \rBVMOVANT_") + QString::number(dono.exercicio - 1) +
         QStringLiteral(".TXT \r\rdo diretório : ") + pasta + QStringLiteral("\r\rpara ") + dono.descricao +
         QStringLiteral(" ? ");
}

QString perguntaLimparAnterior(const DonoImportacao& dono) {
  const QString receita =
      dono.tipoEntidade == 2 ? QString() : QStringLiteral("BREC_ANT.TXT \rREC_ANT.TXT  \r");
  // Unlike the import question, this one names BVMOVANT.TXT without a year and mentions no folder.
  return QStringLiteral("Confirma excluir os arquivos do ano anterior \r\r") + receita +
         QStringLiteral("BRUB_ANT.TXT \rBVER_ANT.TXT \rBVMOVANT.TXT \rpara ") + dono.descricao;
}

}  // namespace mavik
