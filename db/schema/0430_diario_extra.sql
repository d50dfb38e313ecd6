-- Extra-budgetary accounts and their balances.
--
-- EXTRA: the extra-budgetary accounts of each entity (deposits, withholdings, advances,
-- receivables), each kept in the ledger under its court code BALCO_TCE. The ledger tells
-- the accounts of one entity apart only by that code, so an entity has at most one
-- account per code; a second one would be given the same movement twice.
CREATE TABLE EXTRA (
  EXTRA INTEGER NOT NULL,
  EMPRESA INTEGER NOT NULL,
  DESCRICAO VARCHAR(120),
  BALCO_TCE VARCHAR(20),
  DB INTEGER,
  CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA),
  CONSTRAINT UQ_EXTRA_EMPRESA_BALCO UNIQUE (EMPRESA, BALCO_TCE)
);

-- The extra-budgetary budget line (EXTRA 'S') of an account points to it.
ALTER TABLE DESDIS ADD FICHA_EXTRA INTEGER;
CREATE INDEX IX_DESDIS_FICHA_EXTRA ON DESDIS (FICHA_EXTRA);

SET TERM ^ ;

-- The movement of every extra-budgetary account between two dates: the sums of the
-- debits (withdrawals, payments out) and of the credits (deposits, withholdings) of the
-- entries of the year (IE 2 to 30) of its entity on its court code, never netted. The
-- opening balances (IE up to 1) and the year-end closing entries (IE 31 to 34) are not
-- movement. One row per account with entries in the period.
CREATE PROCEDURE SALDO_EXTRA_DATA (DTINI DATE, DTFIM DATE)
RETURNS (EXTRA INTEGER, DEBIT NUMERIC(18,2), CREDI NUMERIC(18,2))
AS
BEGIN
  FOR SELECT E.EXTRA, COALESCE(SUM(Z.DEBIT), 0), COALESCE(SUM(Z.CREDI), 0)
      FROM EXTRA E
      JOIN CONDIA_TCE Z ON Z.UG = E.EMPRESA AND Z.BALCO = E.BALCO_TCE
      WHERE Z.IE BETWEEN 2 AND 30 AND Z.DATAE BETWEEN :DTINI AND :DTFIM
      GROUP BY E.EXTRA
      INTO :EXTRA, :DEBIT, :CREDI
  DO
    SUSPEND;
END^

SET TERM ; ^
