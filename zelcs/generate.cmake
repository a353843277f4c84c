# Runs protoc and shows what it says only when it fails: it always warns of the imports that are
# unused on purpose.
file(GLOB schemas ${SCHEMA_DIR}/*.proto)
execute_process(
    COMMAND ${PROTOC} --proto_path=${SCHEMA_DIR} --cpp_out=${OUTPUT_DIR} ${schemas}
    RESULT_VARIABLE result
    ERROR_VARIABLE remarks)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "protoc failed (${result}):\n${remarks}")
endif()
