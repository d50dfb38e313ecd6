#pragma once
// A forward-only read cursor straight over the Firebird client library, for the long
// reads of the file writers: no QVariant per column, exact NUMERIC values from their
// scaled integers. It runs on the WIN1252 attachment of an open ConexaoFB
// (ConexaoFB::anexacaoWin1252), in its own read-only read-committed transaction,
// committed when the cursor goes.
//
// The statement goes to the server in Windows-1252 and texts come back in it, as stored:
// decoded once here, never transliterated by the engine. A CHAR(n) reads as its n
// characters (padding included), a number as its digits (a null integer as "0"), a date
// as yyyy-MM-dd.

#include "app/texto/Valor.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace mavik {

class AnexacaoFB;
class ConexaoFB;

class CursorFB {
 public:
  // Prepares and opens `sql` (no parameters) on the connection's WIN1252 attachment.
  // Raises ErroBanco with the server's text.
  CursorFB(ConexaoFB& conexao, const QString& sql);
  // The same on an attachment of the caller's.
  CursorFB(AnexacaoFB& anexacao, const QString& sql);
  ~CursorFB();
  CursorFB(const CursorFB&) = delete;
  CursorFB& operator=(const CursorFB&) = delete;

  // Moves to the next row; false after the last one.
  bool proxima();

  int colunas() const;
  // The column of an alias (upper-case compare), or -1.
  int indice(const QString& nome) const;
  // The same for a column the statement must have: its absence is the program's own
  // fault (ErroInterno). The writers look their columns up once per statement.
  int colunaExigida(const QString& nome) const;

  bool nulo(int coluna) const;
  QString texto(int coluna) const;
  // The same, with null as an empty text (texto() gives "0" for a null integer column).
  QString textoOuVazio(int coluna) const { return nulo(coluna) ? QString() : texto(coluna); }
  // Exact from the scaled integer; null is zero.
  Valor valor(int coluna) const;
  // Integer columns (a scaled one truncated); null is zero.
  qint64 inteiro(int coluna) const;
  // DATE or TIMESTAMP; null or another type is an invalid date.
  QDate data(int coluna) const;

 private:
  struct Coluna;
  struct Estado;
  const Coluna& coluna(int i) const;

  std::unique_ptr<Estado> e_;
  std::vector<Coluna> colunas_;
};

}  // namespace mavik
