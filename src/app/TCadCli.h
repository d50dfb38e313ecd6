#pragma once
// The client row CADCLI (municipality and exercise year) cached for the life of the
// process, with the multi-database restriction of the suite (selector column DB).

#include <QDate>
#include <QString>
#include <QStringList>

namespace mavik {

class ConexaoFB;

class TCadCli {
 public:
  // Binds the connection and the selector, then refreshes (when the connection is open).
  TCadCli(ConexaoFB& conexao, int db);

  // Sets the context, repairs the columns and loads the cache; not repeated for the same
  // selector once done.
  void refresh();
  bool atualizado() const { return atualizado_; }

  // Adds the missing client-row columns in their fixed order; the first failure ends the
  // repair silently. Answers the statements that ran.
  static QStringList repararColunas(ConexaoFB& conexao);

  // EXECUTE PROCEDURE SET_CONTEXTO('_DB', selector) on `conexao`, ignoring errors.
  void setContextoDB(ConexaoFB& conexao) const;
  // "  WORD [alias.]DB = n " when the database has the DB column and the selector is >= 0.
  QString FiltraDB(const QString& alias, const QString& palavra) const;
  int GetDB() const;

  const QString& exercicio() const { return FExercicio; }
  const QString& estado() const { return FEstado; }
  const QString& cnpj() const { return FCNPJ; }
  const QString& clnt1() const { return FCLNT1; }
  const QString& cidade() const { return FCidade; }
  const QString& endereco() const { return FENDERECO; }
  const QString& cidadeIbge() const { return FCidade_IBGE; }
  int cicloPPA() const { return FCicloPPA; }
  int empresa() const { return FEmpresa; }
  bool semXml() const { return FSEMXML; }
  bool carregaXml() const { return FCarregaXML; }
  bool controleReserva() const { return FCONTROLE_RESERVA; }
  bool pcasp() const { return FPCASP; }
  bool ordCre() const { return FORDCRE; }
  // The municipality-wide lock dates, read on first request.
  QDate trava();
  QDate travaDiario();

  int nroScript() const { return vNROSCRIPT; }
  bool estruturaDB() const { return FEstruturaDB; }

 private:
  void lerTravas();

  ConexaoFB& conexao_;
  int FDB;
  bool atualizado_ = false;
  int dbAtualizado_ = -2;
  int vNROSCRIPT = -1;
  bool FEstruturaDB = false;
  QString FExercicio, FEstado, FCNPJ, FCLNT1, FCidade, FENDERECO, FCidade_IBGE;
  int FCicloPPA = 0;
  int FEmpresa = 0;
  bool FSEMXML = false, FCarregaXML = false, FCONTROLE_RESERVA = false, FPCASP = false, FORDCRE = false;
  bool travasLidas_ = false;
  QDate FTRAVA, FTRAVADIARIO;
};

}  // namespace mavik
