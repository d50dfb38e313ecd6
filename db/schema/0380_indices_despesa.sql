-- The commitment file takes the description of a commitment's first row among those of
-- the same number and budget line (FIRST 1 ... WHERE NEMPG = ? AND FICHA = ? ORDER BY
-- PKEMP). With PKEMP as the last key the server reads that row straight from the index;
-- without it, it walks the whole primary key for every commitment, and the file's time
-- grows with the square of the commitments.
CREATE INDEX IX_DESPES_NEMPG_PKEMP ON DESPES (NEMPG, FICHA, PKEMP);
