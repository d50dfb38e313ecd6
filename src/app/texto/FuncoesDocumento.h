#pragma once
// Digits of documents and codes, and the CPF/CNPJ check digits.

#include "app/erros/Erros.h"

#include <QString>

namespace mavik {

// Only the digits "0".."9", in order.
QString SoNumero(const QString& texto);
// Exercises before 2026: as SoNumero. From 2026 on (the alphanumeric CNPJ): the digits
// and the upper-case letters "A".."Z", in order.
QString SoNumeroCNPJ(const QString& texto, int exercicio);
// The same, for the exercise registered with definirExercicioDocumentos.
QString SoNumeroCNPJ(const QString& texto);
// The exercise year the one-argument SoNumeroCNPJ uses: the client row's cached exercise,
// registered when that cache loads (TCadCli::refresh, as the database opens). Until then,
// or when the row has no valid year, the calendar year is used.
void definirExercicioDocumentos(int exercicio);
int exercicioDocumentos();

// CPF modulus-11 check digits of an 11-digit text. A text of another length is false;
// a non-digit raises ErroConversao.
bool ValidaCPF(const QString& cpf);
// CNPJ modulus-11 check digits of a 14-digit text. A text of another length is false;
// a non-digit raises ErroConversao.
bool ValidaCNPJ(const QString& cnpj);

}  // namespace mavik
