-- The ledger reads of the trial balance and the journal.
--
-- BLCONT is the accounting block as the suite writes it: a prefix of four characters and
-- the twelve-character block, so it needs sixteen at least.
ALTER TABLE CONDIA_TCE ALTER COLUMN BLCONT TYPE VARCHAR(20);

-- The trial balance sums the postings of the chosen entities per account up to a date.
CREATE INDEX IX_CONDIA_TCE_UG_BALCO_DATAE ON CONDIA_TCE (UG, BALCO, DATAE);

-- A statement that sums, for a synthetic account, the postings of every account beneath it
-- finds those accounts by their ancestor at the synthetic account's level.
CREATE INDEX IX_CONPLA_TCE_N1 ON CONPLA_TCE (N1);
CREATE INDEX IX_CONPLA_TCE_N2 ON CONPLA_TCE (N2);
CREATE INDEX IX_CONPLA_TCE_N3 ON CONPLA_TCE (N3);
CREATE INDEX IX_CONPLA_TCE_N4 ON CONPLA_TCE (N4);
CREATE INDEX IX_CONPLA_TCE_N5 ON CONPLA_TCE (N5);
CREATE INDEX IX_CONPLA_TCE_N6 ON CONPLA_TCE (N6);
CREATE INDEX IX_CONPLA_TCE_N7 ON CONPLA_TCE (N7);
CREATE INDEX IX_CONPLA_TCE_N8 ON CONPLA_TCE (N8);
CREATE INDEX IX_CONPLA_TCE_N9 ON CONPLA_TCE (N9);
CREATE INDEX IX_CONPLA_TCE_N10 ON CONPLA_TCE (N10);
