#pragma once
// The supplier search (TFrmpesqFor): its SQL from what was typed, with every typed text
// as a bound value, and the CPF/CNPJ field's checks and display forms.

#include "app/texto/FuncoesGerais.h"

#include <QString>

namespace mavik {

struct FiltroFornecedor {
  QString nome;        // pieces separated by ";" (FiltroLikeE)
  QString documento;   // INSMF as shown in the field
  int tag = 0;         // 99: natural persons only
  QString codifLista;  // an extra condition written by the calling screen (never typed)
};

inline constexpr int kTagPessoaFisica = 99;

// "select CODIF,NOME,...,EMAIL FROM DESFOR D " + the conditions joined with " WHERE " and
// " AND ", with the name pieces and the document as bound values.
FiltroSQL SqlPesquisaFornecedor(const FiltroFornecedor& filtro);

// The document field's text when the person enters it: digits only (from exercise 2026,
// digits and letters).
QString DocumentoParaEdicao(const QString& texto, int exercicio);

// The document field when the person leaves it: without the mask's punctuation (". / -"),
// below 14 characters a CPF, otherwise a CNPJ. Valid: the masked text (999.999.999-99 or 99.999.999/9999-99);
// invalid: the error text ("CPF Inválido !!!" or "CNPJ Inválido !!!"). Empty stays empty.
struct DocumentoVerificado {
  bool valido = true;
  QString texto;
  QString erro;
};
DocumentoVerificado VerificaDocumento(const QString& texto);

}  // namespace mavik
