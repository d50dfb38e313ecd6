#pragma once
// The entity-or-group choice of a generation run: validation of what was typed, the
// group lookup, and its resolution into FILTRO_EMPRESA, the CNPJ and the name that head
// the generated files. Shared by the PAD run and the LicitaCon run.

#include <QString>
#include <QStringList>
#include <optional>

namespace mavik {

class ConexaoFB;

// The items of the "gerar por" choice.
inline const QString kPorEntidade = QStringLiteral("ENTIDADE");
inline const QString kPorGrupo = QStringLiteral("GRUPO DE ENTIDADE");

// How FILTRO_EMPRESA writes one entity: the PAD form has parentheses, LicitaCon not.
enum class FormatoFiltro { Pad, LicitaCon };

struct DadosEntidade {
  int empresa = 0;
  QString nome;
  std::optional<int> tipo;  // TIPO; empty when not defined
};

struct DadosGrupo {
  int grupo = 0;
  QString descricao;
};

class EscolhaEntidade {
 public:
  explicit EscolhaEntidade(ConexaoFB& conexao, FormatoFiltro formato = FormatoFiltro::Pad);

  // "G" or "E", and the code, as set by ValidaGerarPADPor.
  QString TipoEntidade;
  int CodGrpEnt = 0;
  QString FILTRO_EMPRESA;
  QString CNPJ;
  QString NOMEENTIDADE;

  // `geraPor` is kEntidade or kGrupo; the codes as typed. On failure the message is shown
  // (and appended to `memo` when given) and the answer is false.
  bool ValidaGerarPADPor(const QString& geraPor, const QString& codEntidade, const QString& codGrupo,
                         QStringList* memo = nullptr);
  // Resolves the validated choice. False (fields unchanged) when the group has no member
  // (with its message) or the entity does not exist.
  bool CarregarCNPJ();

  // "(PREFIXEMPRESA=a OR PREFIXEMPRESA=b ...)", or empty for a group without members.
  static QString ACHA_GRUPO(ConexaoFB& conexao, const QString& prefixo, int grupo);

  // The entity and group of a code as typed in a field; empty when the text is not a
  // code or no row has it.
  static std::optional<DadosEntidade> buscarEntidade(ConexaoFB& conexao, const QString& codigo);
  static std::optional<DadosGrupo> buscarGrupo(ConexaoFB& conexao, const QString& codigo);

  // Messages of this choice, as the screens show them.
  static QString mensagemGrupoVazio();
  // The refusal of a group that gave no members: the message above for a group that
  // exists, "not found" with its code for one that does not.
  static QString mensagemGrupoSemMembros(ConexaoFB& conexao, int grupo);
  static QString mensagemTipoNaoDefinido();
  static QString tituloTipoNaoDefinido();

 private:
  ConexaoFB& conexao_;
  FormatoFiltro formato_;
};

// A code typed by a person, as a positive integer; empty when it is not one.
std::optional<int> codigoDigitado(const QString& texto);

}  // namespace mavik
