-- The ledger reads of the trial balance and the journal.
--
-- BLCONT is the accounting block as the suite writes it: a prefix of four characters and
-- the twelve-character block, so it needs sixteen at least.
ALTER TABLE CONDIA_TCE ALTER COLUMN BLCONT TYPE VARCHAR(20);

-- The trial balance sums the postings of the chosen entities per account up to a date.
CREATE INDEX IX_CONDIA_TCE_UG_BALCO_DATAE ON CONDIA_TCE (UG, BALCO, DATAE);
