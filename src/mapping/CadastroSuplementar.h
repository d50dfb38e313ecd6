#pragma once
// The supplementary register MAVIK_CADASTRO (the responsible persons of each entity that
// the CADASTRO and LEIAME files carry): its rows with the names shown beside them, the
// checks of a save in their fixed order, the save and the delete, each in a transaction.

#include "app/banco/TabelaEditavel.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace mavik {

class ConexaoFB;

// The seven persons of a row, in the order of their buttons and of the save checks.
enum class PessoaCadastro {
  RespEnte,
  RespEnteEpoca,
  EmpresaPrest,
  RespEmpPrest,
  RespGeraDados,
  Contabilista,
  ContrInt,
};
inline constexpr int kPessoasCadastro = 7;

// CODIF_RESPENTE ... CODIF_CONTRINT.
QString colunaPessoa(PessoaCadastro p);
// The warning of a save without that person.
QString mensagemPessoaFaltando(PessoaCadastro p);

// A person of DESFOR as the register shows it.
struct PessoaDesfor {
  int codif = 0;
  QString nome;
  QString cargo;
  QString telefone;
  QString crc;
};

// The entity as the register's entity field reads it.
struct EntidadeCadastro {
  int empresa = 0;
  QString nome;
  std::optional<int> tipo;
  QString crcContador;   // CRC_CONT
  QString nomeContador;  // NOME_CONT
};

class CadastroSuplementar {
 public:
  explicit CadastroSuplementar(ConexaoFB& conexao);

  // Loads every row, ordered by SEQUENCIA (pending changes discarded).
  void abrir();
  TabelaEditavel& tabela() { return tabela_; }
  int quantidade() const { return tabela_.quantidade(); }

  // The grid's columns, in order.
  static QStringList cabecalhos();
  // The grid's texts of a row, in the order of cabecalhos().
  QStringList textosDaLinha(int linha);

  std::optional<PessoaDesfor> pessoa(const QVariant& codif);
  std::optional<EntidadeCadastro> entidade(const QString& codigo);
  // The entity's accountant as a person of DESFOR: the one with its CRC (CRCINSC), the
  // one of them with its name when several share it; without a CRC match, the only
  // person with its name. Nothing when none (or no single one) is found.
  std::optional<PessoaDesfor> contadorDaEntidade(const EntidadeCadastro& entidade);
  QString nomeEntidade(const QVariant& empresa);

  // The first failing check of a save, or empty: SEQUENCIA, EMPRESA, then the seven
  // persons in order.
  QString validar(int linha) const;
  // Checks (the first failure is shown as a warning captioned "Atenção" and nothing is
  // saved), then applies the pending changes in one transaction. True when committed.
  // A failed apply is rolled back and its changes stay pending, for the person to fix
  // or cancel.
  bool confirmar(int linha);
  // "Deseja excluir Registro ?": on Sim deletes and applies in a transaction; a failure
  // is rolled back and the rows reloaded. True when the row was deleted.
  bool excluir(int linha);
  // Discards pending changes, rolls back an open transaction and reloads.
  void cancelar();

  // The warning of an entity without TIPO, and its caption.
  static QString mensagemTipoNaoDefinido();
  static QString tituloTipoNaoDefinido() { return QStringLiteral("Atenção!"); }

 private:
  bool aplicarPendencias();

  ConexaoFB& conexao_;
  TabelaEditavel tabela_;
  QHash<int, std::optional<PessoaDesfor>> pessoas_;
  QHash<int, QString> entidades_;
};

}  // namespace mavik
