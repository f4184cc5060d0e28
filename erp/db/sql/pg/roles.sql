-- Rights. The group role orbek_user holds every right on the ERP's tables
-- except on the role digests and the accounting's pending notes, which only
-- the owner's routines read; every ERP user (ORBEK.USUARIO) is a login role
-- in it. Roles are the cluster's: they are made only when missing.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orbek_user') THEN
    CREATE ROLE orbek_user NOLOGIN;
  END IF;
END $$;

GRANT USAGE ON SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh TO orbek_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh
  TO orbek_user;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA orbek_fin, orbek_fis TO orbek_user;
REVOKE ALL ON orbek.papel, orbek_fis.inconsistencia_pendente FROM orbek_user;

DO $$
DECLARE
  u record;
BEGIN
  FOR u IN SELECT lower(username) AS nome FROM orbek.usuario LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u.nome) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', u.nome);
    END IF;
    EXECUTE format('GRANT orbek_user TO %I', u.nome);
  END LOOP;
END $$;
