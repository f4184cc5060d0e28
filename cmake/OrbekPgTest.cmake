# orbek_split_pg(NAME): the tests of program NAME that run on PostgreSQL
# (their names say PostgreSQL) become the CTest entry NAME_pg, labelled pg;
# the entry NAME keeps the others. The PostgreSQL tests find their server
# through ORBEK_PG (scripts/pg-cluster) and skip, saying why, without it.
function(orbek_split_pg name)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-*PostgreSQL*")
  add_test(NAME ${name}_pg COMMAND ${name} --gtest_filter=*PostgreSQL*)
  set_tests_properties(${name}_pg PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    LABELS pg
    TIMEOUT 600)
endfunction()
