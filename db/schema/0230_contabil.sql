-- The ledger in the court's chart of accounts.

-- Chart of accounts. BALCO is the 13-digit account code (no dots); N1..N10 its ancestor
-- at each level (the code cut to the level and zero-filled), NIVEL its own level.
-- GRUPO is the nature of the information the court's files carry for the account: 'P'
-- patrimonial (classes 1-4), 'O' budgetary (5-6), 'C' control (7-8). D_C the nature
-- ('D' debit, 'C' credit); IDENTIFICADOR_SUP_FINAN 'F' financial, 'P' permanent, blank
-- when it does not apply.
CREATE TABLE CONPLA_TCE (
  BALCO VARCHAR(20) NOT NULL,
  TITCO VARCHAR(170),
  TIPO VARCHAR(1),
  NIVEL INTEGER,
  GRUPO VARCHAR(1),
  D_C VARCHAR(1),
  IDENTIFICADOR_SUP_FINAN VARCHAR(1),
  N1 VARCHAR(20),
  N2 VARCHAR(20),
  N3 VARCHAR(20),
  N4 VARCHAR(20),
  N5 VARCHAR(20),
  N6 VARCHAR(20),
  N7 VARCHAR(20),
  N8 VARCHAR(20),
  N9 VARCHAR(20),
  N10 VARCHAR(20),
  DB INTEGER,
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- Postings: one row per account side (DEBIT or CREDI filled). UG is the entity.
-- IE is the entry kind: 1 opening balances, 2-30 the year's entries (here 2 commitment,
-- 3 liquidation, 4 payment, 5 revenue, 6 other), 31-34 year-end closing.
-- EVENTO is the accounting event code, CHAVE the originating document ("EMP 123/2025",
-- "LIQ 123/1", "PAG 4567", "REC 89"); the postings of one event share DATAE, EVENTO and
-- CHAVE. SEQ_SAGRES is the accounting control number the renumbering writes.
CREATE TABLE CONDIA_TCE (
  PK_CONDIA_TCE BIGINT NOT NULL,
  UG INTEGER NOT NULL,
  DATAE DATE NOT NULL,
  IE INTEGER,
  EVENTO VARCHAR(10),
  CHAVE VARCHAR(40),
  BALCO VARCHAR(20) NOT NULL,
  DEBIT NUMERIC(18,2) DEFAULT 0,
  CREDI NUMERIC(18,2) DEFAULT 0,
  ISF VARCHAR(1),
  FONTE_STN VARCHAR(10),
  COMPFR_STN VARCHAR(4),
  SEQ_SAGRES INTEGER,
  NDOC VARCHAR(20),
  ANO_DOC INTEGER,
  BLCONT VARCHAR(10),
  DISCRI VARCHAR(400),
  PKEMP BIGINT,
  DB INTEGER,
  CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (PK_CONDIA_TCE)
);
CREATE INDEX IX_CONDIA_TCE_UG_DATAE ON CONDIA_TCE (UG, DATAE);
CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);
CREATE INDEX IX_CONDIA_TCE_SEQ ON CONDIA_TCE (SEQ_SAGRES);

CREATE SEQUENCE GEN_PK_CONDIA_TCE;

SET TERM ^ ;

CREATE TRIGGER CONDIA_TCE_BI FOR CONDIA_TCE ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.PK_CONDIA_TCE IS NULL OR NEW.PK_CONDIA_TCE <= 0) THEN
    NEW.PK_CONDIA_TCE = NEXT VALUE FOR GEN_PK_CONDIA_TCE;
END^

SET TERM ; ^
