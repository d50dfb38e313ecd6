#pragma once
// The Conferência of a PAD folder: reads only the files (so it checks a folder written
// by any program) and reports, rule by rule, whether the set adds up before it is sent.
// Every file's frame against its layout, headers that agree across the folder, and the
// rules that tie the files to each other. A rule passes, gives findings with the
// figures that disagree and the records involved, or is not verified when a file it
// needs is absent.

#include "pad/conferencia/LayoutsPAD.h"
#include "pad/conferencia/ResumoPAD.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace mavik::conferencia {

enum class SituacaoRegra { Aprovada, ComAchados, NaoVerificada };

struct Achado {
  QString descricao;      // what disagrees, with the figures
  QStringList registros;  // "EMPENHO.TXT linha 12", ...
};

struct ResultadoRegra {
  QString nome;
  SituacaoRegra situacao = SituacaoRegra::Aprovada;
  QString observacao;  // why it was not verified, or what it covered
  QList<Achado> achados;
  // A register rule: some code of a commitment carried over from an earlier year is not
  // listed under that year (last year's auxiliary registers were not imported).
  bool faltamAnosAnteriores = false;
};

struct RelatorioConferencia {
  QString pasta;
  bool pastaValida = false;
  QString motivo;                 // why the folder could not be checked
  QStringList arquivosLidos;      // "EMPENHO.TXT", ...
  QStringList arquivosIgnorados;  // .TXT files of no known layout
  QList<ResultadoRegra> regras;
  // Every file read: its records and amount totals, in the order of arquivosLidos.
  QList<ResumoArquivo> resumo;

  bool temAchados() const;
  bool faltamCodigosDeAnosAnteriores() const;
  // The report as the command line prints it; at most `limite` findings per rule.
  QString texto(int limite = 30) const;
};

RelatorioConferencia conferirPasta(const QString& pasta, const RevisaoLayouts& layouts = layoutsVigentes());
// The same over files given as (name, bytes), `rotulo` standing for the folder.
RelatorioConferencia conferirArquivos(const QString& rotulo,
                                      const QList<std::pair<QString, QByteArray>>& arquivos,
                                      const RevisaoLayouts& layouts = layoutsVigentes());

}  // namespace mavik::conferencia
