-- Budget alterations: the decrees that authorise them and the alteration rows of each
-- budget line, with the kind of credit that opened a line.
--
-- DESDIS.CREDITO: null or 'OR' an ordinary line of the budget law; 'ES' a line opened
-- by a special credit, 'EX' one opened by an extraordinary credit (both start with DOTAC
-- 0 and receive their amount through alterations). ALTDO is the line's net alteration
-- to date, as the suite keeps it beside DOTAC (the sum of the line's DESALD rows).
ALTER TABLE DESDIS ADD ALTDO NUMERIC(18,2) DEFAULT 0;
ALTER TABLE DESDIS ADD CREDITO VARCHAR(2);

-- Decrees. DECRETONUM is the number as printed on the decree (text), DTLAN its date;
-- LEI and DTLEI the law that authorised it (blank when none). TIPOMOV says what kind of
-- reallocation a decree makes: 'F' transfer, 'T' transposition, 'R' reallocation
-- (remanejamento); null for credits and cancellations. EMPRESA is the entity that issued
-- it.
CREATE TABLE CADDECRETO (
  DECRETO INTEGER NOT NULL,
  EMPRESA INTEGER,
  DECRETONUM VARCHAR(20),
  DTLAN DATE,
  LEI VARCHAR(20),
  DTLEI DATE,
  TIPOMOV VARCHAR(1),
  DESCRICAO VARCHAR(200),
  DB INTEGER,
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);
CREATE INDEX IX_CADDECRETO_NUMERO ON CADDECRETO (DECRETONUM);

-- Alteration rows of the budget lines. DECRETO is the decree (CADDECRETO.DECRETO) that
-- made the change; DECRETO_ORIG, on a cancellation, the decree of the entry it cancels.
-- IE is the kind: 1 supplementary credit funded by reducing appropriations (the
-- reductions are IE 1 rows with a negative VALOR; TIPOANULA null or '1' reduction of
-- appropriations, '2' or '3' the contingency reserve), 2 funded by excess revenue, 3 by
-- the previous year's financial surplus (a negative IE 3 row cancels such an entry), 4
-- by a credit operation, 9 a reallocation between lines (positive on the receiving
-- line, negative on the giving one; TIPOANULA '1' or '2' says where it comes from).
-- VALOR adds when positive and removes when negative. ORIGEM 'EX' marks an
-- extraordinary credit opened without a resource (null reads 'SU', supplementation).
-- REAB_SALDO 'S' marks the reopening of a special or extraordinary credit's balance
-- from the previous year. DTLAN is the date of the alteration (its decree's date).
CREATE TABLE DESALD (
  PK_DESALD INTEGER NOT NULL,
  FICHA INTEGER NOT NULL,
  DECRETO INTEGER,
  DECRETO_ORIG INTEGER,
  IE SMALLINT NOT NULL,
  VALOR NUMERIC(18,2) DEFAULT 0 NOT NULL,
  TIPOANULA VARCHAR(1),
  ORIGEM VARCHAR(2),
  REAB_SALDO VARCHAR(1),
  DTLAN DATE NOT NULL,
  DB INTEGER,
  CONSTRAINT PK_DESALD PRIMARY KEY (PK_DESALD)
);
CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX IX_DESALD_DECRETO ON DESALD (DECRETO);
CREATE INDEX IX_DESALD_DTLAN ON DESALD (DTLAN);

CREATE SEQUENCE GEN_PK_CADDECRETO;
CREATE SEQUENCE GEN_PK_DESALD;

SET TERM ^ ;

CREATE TRIGGER CADDECRETO_BI FOR CADDECRETO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.DECRETO IS NULL OR NEW.DECRETO <= 0) THEN
    NEW.DECRETO = NEXT VALUE FOR GEN_PK_CADDECRETO;
END^

CREATE TRIGGER DESALD_BI FOR DESALD ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.PK_DESALD IS NULL OR NEW.PK_DESALD <= 0) THEN
    NEW.PK_DESALD = NEXT VALUE FOR GEN_PK_DESALD;
END^

SET TERM ; ^
