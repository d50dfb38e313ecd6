#pragma once
// The check of a written LicitaCon set, read back from the output folder: every file's
// header (six fields, the record count), the field count of every line for the file and
// the layout, dates and amounts well formed, the amounts the court requires present, the
// keys one file takes from another, and the attached documents named, present and
// readable as PDF. A file that is not in the folder is not checked (nor are the keys
// that need it).

#include <QString>
#include <QStringList>

namespace mavik {

struct AchadoConferencia {
  QString arquivo;  // "CONTRATO.TXT"
  int linha = 0;    // 1 = the header; 0 = the file as a whole
  QString mensagem;
  QString texto() const;  // "CONTRATO.TXT, linha 3: ..."
};

struct LayoutArquivoLicitacon {
  const char* nome;
  int campos;                           // under the older layout
  int campos1_4_053;                    // under "1.4.053"
  QList<int> datas;                     // 1-based fields that hold a date or nothing
  QList<int> valores;                   // fields that hold an amount (two decimals, comma) or nothing
  int anexo = 0;                        // field naming an attached document, 0 none
  QList<int> valoresObrigatorios = {};  // amounts the court requires on every line
};

// The 22 files and what their lines hold.
const QList<LayoutArquivoLicitacon>& layoutsLicitacon();

// Whether any of the 22 files is in `pasta`.
bool conjuntoLicitaconPresente(const QString& pasta);

// Checks the files of `pasta` written under `layout` ("1.4.053" or the older one). When
// `anexosNaPasta` is given, it receives how many distinct attached documents the files
// name that are in the folder.
QList<AchadoConferencia> conferirConjuntoLicitacon(const QString& pasta, const QString& layout,
                                                   int* anexosNaPasta = nullptr);

}  // namespace mavik
